-- Summary "Mov. por Comprobante/Docto", company 01, 2026-01 to 2026-12: the debits and credits of
-- each voucher (those of each voucher type are the sums of its vouchers), summed by the database
-- in whole cents on the movement lines alone before the voucher types' descriptions are joined.
-- Not run by bench_floor; to be run by hand beside the report. On PostgreSQL, whose amounts are
-- exact decimals, the same statement with plain sums, SUM(MCH.VALOR) FILTER (WHERE MCH.TIPO =
-- 'DB') and FILTER (WHERE MCH.TIPO <> 'DB'), is the faster floor.
SELECT M.COMPROBANTE, CBT.DESCRIPCION, M.DOCUMENTO, M.DEBITOS / 100.0, M.CREDITOS / 100.0
  FROM (SELECT MCH.COMPANIA, MCH.COMPROBANTE, MCH.DOCUMENTO,
               SUM(CAST(ROUND(CASE WHEN MCH.TIPO = 'DB' THEN MCH.VALOR * 100 ELSE 0 END) AS BIGINT)) AS DEBITOS,
               SUM(CAST(ROUND(CASE WHEN MCH.TIPO = 'DB' THEN 0 ELSE MCH.VALOR * 100 END) AS BIGINT)) AS CREDITOS
          FROM MCH
         WHERE MCH.COMPANIA = '01' AND MCH.ANO = '2026' AND MCH.MES BETWEEN '01' AND '12'
         GROUP BY MCH.COMPANIA, MCH.COMPROBANTE, MCH.DOCUMENTO) M
  JOIN CBT ON CBT.COMPANIA = M.COMPANIA AND CBT.COMPROBANTE = M.COMPROBANTE
 ORDER BY M.COMPROBANTE, M.DOCUMENTO;
