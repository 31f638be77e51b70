// One tab plays at a time, so two tabs never save over each other: the tab
// that holds the lock plays; another one waits until the player takes over,
// and the tab that lost the lock stops taking input.
const LOCK = "nestegg-game";
const STEAL = "nestegg-take-over";

export interface TabsUi {
  // Shown while another tab plays; resolves when the player takes over here.
  askTakeOver(): Promise<void>;
  // Another tab took over: this one must stop.
  lost(): void;
}

// Resolves once this tab holds the game.
export function holdGame(ui: TabsUi): Promise<void> {
  const locks = navigator.locks;
  if (!locks) return Promise.resolve(); // no lock manager: nothing to coordinate with
  return new Promise<void>((resolve, reject) => {
    const hold = () => new Promise<void>(() => {}); // kept while the page lives
    const stolen = (err: unknown) => {
      if (err instanceof DOMException && err.name === "AbortError") ui.lost();
      else if (err instanceof DOMException && err.name === "SecurityError") resolve(); // no site data, no locks
      else reject(err);
    };
    const steal = () => {
      locks.request(LOCK, { steal: true }, () => {
        resolve();
        return hold();
      }).catch(stolen);
    };
    if (takingBack()) {
      steal();
      return;
    }
    try {
      locks.request(LOCK, { ifAvailable: true }, (lock) => {
        if (lock === null) {
          ui.askTakeOver().then(steal, reject);
          return null;
        }
        resolve();
        return hold();
      }).catch(stolen);
    } catch {
      resolve(); // a page without site data may get no locks: it plays alone
    }
  });
}

// Whether this load is a take-back (the mark is used up). With site data
// blocked the session store throws: there is no mark then.
function takingBack(): boolean {
  try {
    if (sessionStorage.getItem(STEAL) !== "1") return false;
    sessionStorage.removeItem(STEAL);
    return true;
  } catch {
    return false;
  }
}

// Taking the game back in a tab that lost it: start afresh from what the other tab saved.
export function takeBack(): void {
  try {
    sessionStorage.setItem(STEAL, "1");
  } catch {
    // no session store: the reload asks again whether to play here
  }
  location.reload();
}
