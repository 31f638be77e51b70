#!/usr/bin/env bash
# Every main panel in German, at three sizes, photographed and checked.
source "$(dirname "$0")/common.sh"
panel_cases Deutsch
finish
