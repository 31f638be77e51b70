// The JSON the game module hands the page: widget nodes, change lists and
// the presentation policy. The page reads these shapes and nothing else.
import type { Icon, Role } from "./gen/contract";

export type { Icon, Role };

export interface WNode {
  id: number;
  kind: string; // label|button|slider|toggle|dropdown|fillbar|chart|image|panel|node
  name: string;
  role?: Role;
  shown: boolean;
  title?: string;
  access?: string; // what assistive technology calls it, when its text does not say it
  announce?: boolean; // a text whose new wordings are told as they come
  same_line?: boolean;
  width?: number;
  height?: number;
  y_offset?: number;
  text?: string;
  color?: string;
  // The presentation policy's answers for laying the widget out:
  heading?: boolean; // a heading text
  row?: boolean; // a container whose children all go on one row
  header?: boolean; // the row that heads the columns of the list just after it
  last?: boolean; // goes after the rest of its container, beside the others that do
  low?: boolean; // a fill bar in the warning colour
  caption?: string; // what a control without a caption of its own shows
  caption_icon?: Icon; // ... or, for a button, the icon it shows instead
  min?: number;
  max?: number;
  value?: number;
  whole?: boolean;
  value_text?: string; // a slider's amount in the game's own number form
  selected?: boolean; // a tab that is the current choice
  on?: boolean;
  options?: string[];
  fill?: number;
  icon?: Icon;
  categories?: Record<string, number[]>;
  series?: number[];
  x?: number[];
  lines?: { name: string; label: string; x: number[]; y: number[]; dash?: number[] }[]; // a chart of several lines, each dashed its own way
  marks?: { x: number; kind: number }[];
  mark_names?: string[];
  years_from?: number;
  children?: WNode[];
}

export interface ChangeList {
  reset: boolean;
  nodes: WNode[];
}

export interface PanelInfo {
  place: "window" | "modal";
  title: string;
  title_label: number | null;
  close: number | null;
  escape: boolean;
  beside?: number | null;
}

export interface Presentation {
  stack: number[];
  active: number | null;
  modal: boolean;
  primary: number | null;
  home?: number | null; // where the focus goes when nothing holds it
  panels: Record<string, PanelInfo>;
  dim?: number | null; // the panel beneath which the rest of the screen is dimmed
  numbers?: Record<string, boolean[]>; // per list: which columns hold numbers
}

export const emptyPresentation: Presentation = { stack: [], active: null, modal: false, primary: null, panels: {} };

// What the renderer asks of whoever runs the game when the player acts.
export interface Actions {
  click(id: number): void;
  slide(id: number, value: number): void;
  toggle(id: number, on: boolean): void;
  choose(id: number, index: number): void;
  close(panelId: number): void;
  raise(panelId: number): void;
}
