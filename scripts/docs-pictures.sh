#!/bin/sh
# Draws docs/pages/: page 1 of one report of each family, on a small demo company, as the
# command line prints it to PDF, at 60 dots per inch, for a reader to check by eye.
#   scripts/docs-pictures.sh BUILD_DIR
set -eu
build=${1:-build}
brnx6="$build/src/host/brnx6"
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/docs/pages"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
"$brnx6" gen --db "sqlite:$work/demo.db" --lines 4000 --seed 7 >/dev/null 2>&1

# picture name | report | its criteria and form, as the shell quotes them
while IFS='|' read -r picture report options; do
  [ -n "$picture" ] || continue
  eval "set -- $options"
  "$brnx6" report "$report" --db "sqlite:$work/demo.db" --user ADMIN --company 01 "$@" \
    --pdf "$work/$picture.pdf" >/dev/null 2>"$work/$picture.log" || {
    cat "$work/$picture.log" >&2
    exit 1
  }
  pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/$picture.pdf" "$out/$picture"
  echo "docs/pages/$picture.png: $report"
done <<'LIST'
trial-balance|Balance de Prueba|--crit Periodo=202501..202512
ledger-balances|Mayor y Balances|--crit Periodo=202501..202512
auxiliary-ledger|Auxiliares|--crit Periodo=202503..202503 --tipo 2
accumulated-ledger|Auxiliar Acumulado|--crit Periodo=202501..202512 --tipo 2
movements|Mov. Contable|--crit Periodo=202503..202503 --tipo 2
vouchers|Mov. por Comprobante/Docto|--crit Periodo=202503..202503 --tipo 2
third-party-balances|Saldos por Tercero|--crit Periodo=202501..202512 --tipo 2
withholdings-by-account|Retenciones por Cuenta|--crit Periodo=202501..202512 --tipo 1
balance-sheet|Balance General|--crit Periodo=202501..202512 --crit Ccosto=0..ZZZZ
income-statement|Estado de Resultados Mensual|--crit Periodo=202501..202506 --crit 'Tipo de Informe=PYG'
budget-monthly|Presupuesto Mensual|--crit Periodo=202501..202512 --crit Presupuesto=PPTO
LIST
