#!/usr/bin/env bash
# Every main panel in English, at three sizes, photographed and checked.
source "$(dirname "$0")/common.sh"
panel_cases English
finish
