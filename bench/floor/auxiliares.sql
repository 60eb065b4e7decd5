-- Detailed "Auxiliares", company 01, 2026-01 to 2026-12: each detail account's opening balance
-- of the period and its debits and credits, summed by the database, then the movement lines of
-- the year with the columns the report prints, in its order: account, third party (the lines of
-- each account and third party print together under their header), date and voucher.
SELECT SAC.CUENTA, CUE.NOMCUENTA,
       SUM(CASE WHEN SAC.MES = '01' THEN SAC.SALDOINICIAL ELSE 0 END),
       SUM(SAC.DEBITOS), SUM(SAC.CREDITOS)
  FROM SAC JOIN CUE ON CUE.COMPANIA = SAC.COMPANIA AND CUE.CUENTA = SAC.CUENTA
 WHERE SAC.COMPANIA = '01' AND SAC.ANO = '2026' AND SAC.MES BETWEEN '01' AND '12'
   AND CUE.TIPO = 'Detalle'
 GROUP BY SAC.CUENTA, CUE.NOMCUENTA
 ORDER BY SAC.CUENTA;
SELECT MCH.CUENTA, MCH.IDTERCERO, MCH.FECHACTABLE, MCH.COMPROBANTE, MCH.DOCUMENTO,
       MCH.REFERENCIA1, MCH.REFERENCIA2, MCH.DETALLE, MCH.VALOR, MCH.TIPO
  FROM MCH
 WHERE MCH.COMPANIA = '01' AND MCH.ANO = '2026' AND MCH.MES BETWEEN '01' AND '12'
 ORDER BY MCH.CUENTA, MCH.IDTERCERO, MCH.FECHACTABLE, MCH.COMPROBANTE, MCH.DOCUMENTO,
          MCH.MCPCNS, MCH.NROASIENTO;
