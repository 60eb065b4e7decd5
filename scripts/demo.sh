#!/bin/sh
# The demo company in the working folder, as "make demo" makes it: demo.db when it is not there
# yet, the settings of brnx6.INI that name it (section [brnx6]: the database, company "01" and the
# demo's user ADMIN) so that "brnx6 report" runs on it with no option, and the trial balance of
# company "01" for 2025 in out/, as PDF and as the text file of the destination "Archivo".
#
#   scripts/demo.sh BRNX6      BRNX6: the brnx6 program to run (build/src/host/brnx6)
set -eu
brnx6=${1:?usage: scripts/demo.sh BRNX6}

test -f demo.db || "$brnx6" gen --db sqlite:demo.db

# The settings are written only when the folder has no brnx6.INI: one that is there is the user's.
if [ ! -e brnx6.INI ]; then
  printf '[brnx6]\ndb=sqlite:demo.db\ncompany=01\nuser=ADMIN\n' > brnx6.INI
  echo "brnx6.INI  the settings of the demo: database sqlite:demo.db, company 01, user ADMIN" >&2
elif ! grep -qi '^\[brnx6\]' brnx6.INI; then
  echo "brnx6.INI is there and has no section [brnx6]: give --db sqlite:demo.db --user ADMIN," \
    "or add that section (db=sqlite:demo.db, company=01, user=ADMIN)" >&2
fi

"$brnx6" report "Balance de Prueba" --db sqlite:demo.db --user ADMIN --company 01 \
  --crit Periodo=202501..202512 --dest archivo --tmpfile out/balance-de-prueba \
  --pdf out/balance-de-prueba.pdf
