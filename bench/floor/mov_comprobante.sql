-- Summary "Mov. por Comprobante", company 01, 2026-01 to 2026-12: the debits and credits of
-- each voucher type, summed by the database in whole cents as integers, as the report prints
-- them (a stored amount is a double in SQLite, whose plain sum of a year drifts by cents, and
-- a sum of whole cents as doubles loses cents past 2^53 cents, at ten million lines), on the
-- movement lines alone before the voucher types' descriptions are joined.
SELECT M.COMPROBANTE, CBT.DESCRIPCION, M.DEBITOS / 100.0, M.CREDITOS / 100.0
  FROM (SELECT MCH.COMPANIA, MCH.COMPROBANTE,
               SUM(CAST(ROUND(CASE WHEN MCH.TIPO = 'DB' THEN MCH.VALOR * 100 ELSE 0 END) AS BIGINT)) AS DEBITOS,
               SUM(CAST(ROUND(CASE WHEN MCH.TIPO = 'DB' THEN 0 ELSE MCH.VALOR * 100 END) AS BIGINT)) AS CREDITOS
          FROM MCH
         WHERE MCH.COMPANIA = '01' AND MCH.ANO = '2026' AND MCH.MES BETWEEN '01' AND '12'
         GROUP BY MCH.COMPANIA, MCH.COMPROBANTE) M
  JOIN CBT ON CBT.COMPANIA = M.COMPANIA AND CBT.COMPROBANTE = M.COMPROBANTE
 ORDER BY M.COMPROBANTE;
