// The game's log lines: warnings at the console's warning level and the debug
// line ("Saved") at its debug level; the error level is left to real faults.
Module["printErr"] = Module["printErr"] || function (line) {
  if (String(line).indexOf("warning: ") === 0) console.warn(line);
  else console.debug(line);
};
