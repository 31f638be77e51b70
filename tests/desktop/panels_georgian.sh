#!/usr/bin/env bash
# Every main panel in Georgian, another script, at three sizes, photographed and checked.
source "$(dirname "$0")/common.sh"
panel_cases Georgian
finish
