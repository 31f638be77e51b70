// The page's own few texts. The module translates them when it knows the key;
// these are the English ones it falls back on.
const ENGLISH: Record<string, string> = {
  ne_export: "Export",
  ne_import: "Import",
  ne_imported: "The saved game was imported. Continue brings it.",
  ne_ok: "OK",
  ne_open_elsewhere: "Nest Egg is open in another tab.",
  ne_take_over: "Play here",
  ne_taken_over: "Nest Egg is now open in another tab.",
  ne_take_back: "Play here again",
  ne_load_failed: "The game could not be loaded:",
  ne_updated: "Nest Egg has been updated to a new version.",
  ne_lang: "en",
  ne_month: "Month",
  ne_chart_price: "Price",
  ne_more: "More",
  ne_less: "Less",
  ne_step_down: "Less by one step",
  ne_step_up: "More by one step",
  ne_licences: "Licences",
  ne_licences_version: "Version {version}",
  ne_licences_license: "Nest Egg is free software under the {licence} licence. In the browser it uses these parts, each under its own licence:",
  ne_licences_texts: "Licence texts",
  ne_licences_home: "Home page",
  ne_updated_version: "Nest Egg has been updated to version {version}.",
  ne_no_storage: "This browser keeps no data for this page, so the game cannot be saved.",
};

let lookup: ((key: string) => string) | null = null;

export function useTranslations(fn: ((key: string) => string) | null): void {
  lookup = fn;
}

export function text(key: string): string {
  const t = lookup ? lookup(key) : "";
  return t || ENGLISH[key] || key;
}
