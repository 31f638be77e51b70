#!/usr/bin/env bash
# Every main panel in Indonesian, whose texts run long, at three sizes, photographed and checked.
source "$(dirname "$0")/common.sh"
panel_cases Indonesian
finish
