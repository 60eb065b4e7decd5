#!/usr/bin/env bash
# Installs what building and testing the project needs, from Debian's packages. Safe to run again:
# it installs only what is missing, and uses sudo only when not run as root.
set -euo pipefail

packages=(
  # toolchain and tests
  g++ cmake make ninja-build pkg-config clang-format
  # the sanitizer build and the fuzz harnesses
  clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # databases: the embedded engine, and the server with its client library
  libsqlite3-dev sqlite3 libpq-dev postgresql
  # windows, report rendering, printing, spreadsheets, e-mail
  qt6-base-dev qt6-svg-dev libxlsxwriter-dev libcurl4-openssl-dev
  # Qt's own dialogs (printing, files, standard buttons) in Spanish
  qt6-translations-l10n
  # the PDF writer compresses its streams; the PDF benchmark compresses Qt's again
  zlib1g-dev
  # fonts metric-compatible with the typefaces the report layouts name; fonts of PostScript
  # outlines, on which the PDF tests try a font the library's own writer does not embed
  fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-urw-base35
  # the command line's options and its lists for scripts; the manual pages' reader, with which
  # the tests render them
  libcli11-dev nlohmann-json3-dev man-db groff-base
  # tools the tests use to look inside PDFs (and check their structure) and workbooks, and to run
  # the program on a terminal
  poppler-utils qpdf unzip bsdutils
  # the read-back tests: a real CSV parser (Python's csv) and a real workbook reader
  python3 python3-openpyxl
  # the desktop test: a throw-away X display with a window manager, keys and clicks sent through
  # it, and pictures taken of it
  xvfb openbox xdotool x11-utils imagemagick
  # the printing test: a throw-away print service
  cups
  # brnx6 import's test against the balances of a journal tool on the same journal
  hledger
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
