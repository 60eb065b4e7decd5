#!/usr/bin/env bash
# Partitions the movement lines (MCH) of a PostgreSQL accounting database by year.
#
#   scripts/partition-by-year.sh postgresql://USER@HOST:PORT/DATABASE
#
# MCH becomes a table partitioned by its column ANO (declarative partitioning, by list): one
# partition for each year it holds (MCH_2025, MCH_2026 ...) and MCH_OTROS for any value that is
# not a year of four digits, so that no line is left out. The lines, the columns, their defaults
# and checks stay as they were, and the same indexes are built again on every partition. A report
# of a period then reads only the partitions of its years.
#
# One difference a partitioned table imposes: the unique key of a line, (MCPCNS, NROASIENTO),
# becomes (MCPCNS, NROASIENTO, ANO), since a unique index must hold the partition column. The
# lines of a voucher all belong to its year, so the same lines are unique as before.
#
# Everything runs in one transaction: on any failure the database is left as it was. The table
# is locked while it is copied, so run it when nobody posts. Run it once; a database whose MCH is
# already partitioned is left alone. The URI may carry options (for instance a search_path) as
# psql takes them.
set -euo pipefail

if [ $# -ne 1 ] || [ "$1" = "-h" ] || [ "$1" = "--help" ]; then
  sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
uri=$1
command -v psql >/dev/null 2>&1 || {
  echo "partition-by-year: psql is not installed" >&2
  exit 1
}

psql -X -q -v ON_ERROR_STOP=1 -d "$uri" <<'SQL'
BEGIN;
DO $$
DECLARE
  year text;
  indexes text[];
  definition text;
BEGIN
  IF to_regclass('mch') IS NULL THEN
    RAISE EXCEPTION 'there is no table MCH here (search_path %)', current_setting('search_path');
  END IF;
  IF EXISTS (SELECT 1 FROM pg_partitioned_table WHERE partrelid = to_regclass('mch')) THEN
    RAISE NOTICE 'MCH is already partitioned; nothing to do';
    RETURN;
  END IF;
  LOCK TABLE mch IN ACCESS EXCLUSIVE MODE;
  -- The indexes of the table as it is, to be built again under the same names; a unique one
  -- gets the year as its last column.
  SELECT array_agg(CASE
           WHEN i.indisunique AND NOT EXISTS (
             SELECT 1 FROM pg_attribute a WHERE a.attrelid = i.indrelid AND a.attname = 'ano'
               AND a.attnum = ANY (i.indkey::int2[]))
           THEN regexp_replace(pg_get_indexdef(i.indexrelid), '\)$', ', ano)')
           ELSE pg_get_indexdef(i.indexrelid) END ORDER BY c.relname)
    INTO indexes
    FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid
    WHERE i.indrelid = to_regclass('mch');
  CREATE TABLE mch_por_ano (LIKE mch INCLUDING DEFAULTS INCLUDING CONSTRAINTS INCLUDING COMMENTS)
    PARTITION BY LIST (ano);
  FOR year IN SELECT DISTINCT ano FROM mch WHERE ano ~ '^[0-9]{4}$' ORDER BY 1 LOOP
    EXECUTE format('CREATE TABLE %I PARTITION OF mch_por_ano FOR VALUES IN (%L)',
                   'mch_' || year, year);
  END LOOP;
  CREATE TABLE mch_otros PARTITION OF mch_por_ano DEFAULT;
  INSERT INTO mch_por_ano SELECT * FROM mch;
  DROP TABLE mch;
  ALTER TABLE mch_por_ano RENAME TO mch;
  FOREACH definition IN ARRAY coalesce(indexes, '{}') LOOP
    EXECUTE definition;
  END LOOP;
END
$$;
COMMIT;
ANALYZE mch;
SQL
psql -X -q -A -t -v ON_ERROR_STOP=1 -d "$uri" -c \
  "SELECT 'MCH: ' || count(*) || ' partitions' FROM pg_inherits WHERE inhparent = to_regclass('mch')"
