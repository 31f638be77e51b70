// The page's own few texts. The module translates them when it knows the key;
// the English ones it falls back on come from the English language file.
import { ENGLISH, type TextKey } from "./gen/english";

export type { TextKey };

let lookup: ((key: string) => string) | null = null;

export function useTranslations(fn: ((key: string) => string) | null): void {
  lookup = fn;
}

export function text(key: TextKey): string {
  const t = lookup ? lookup(key) : "";
  return t || ENGLISH[key] || key;
}
