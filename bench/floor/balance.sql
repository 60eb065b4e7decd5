-- "Balance de Prueba" and "Balance General", company 01, 2026-01 to 2026-12: the opening
-- balance, debits and credits of each detail account, summed by the database. Each combination of
-- account and dimensions opens with its balance of its first month in the period, a later month
-- than January where it first moves after January: the combinations are grouped with their first
-- month, whose row is then found again by its key.
SELECT G.CUENTA, CUE.NOMCUENTA, SUM(F.SALDOINICIAL), SUM(G.D), SUM(G.C)
  FROM (SELECT SAC.CUENTA, SAC.UBICACION, SAC.CCOSTO, SAC.IDTERCERO, SAC.AREA, SAC.DPTO,
               SAC.GRUPO, SAC.SUBGRUPO, SAC.PRODUCTO, SAC.SECCION, SAC.SUCURSAL, SAC.PROYECTO,
               MIN(SAC.ANO || SAC.MES) AS P, SUM(SAC.DEBITOS) AS D, SUM(SAC.CREDITOS) AS C
          FROM SAC
         WHERE SAC.COMPANIA = '01' AND SAC.ANO = '2026' AND SAC.MES BETWEEN '01' AND '12'
         GROUP BY SAC.CUENTA, SAC.UBICACION, SAC.CCOSTO, SAC.IDTERCERO, SAC.AREA, SAC.DPTO,
               SAC.GRUPO, SAC.SUBGRUPO, SAC.PRODUCTO, SAC.SECCION, SAC.SUCURSAL, SAC.PROYECTO) G
  JOIN SAC F ON F.COMPANIA = '01' AND F.CUENTA = G.CUENTA
            AND F.ANO = SUBSTR(G.P, 1, 4) AND F.MES = SUBSTR(G.P, 5, 2)
            AND F.UBICACION = G.UBICACION AND F.CCOSTO = G.CCOSTO AND F.IDTERCERO = G.IDTERCERO
            AND F.AREA = G.AREA AND F.DPTO = G.DPTO AND F.GRUPO = G.GRUPO
            AND F.SUBGRUPO = G.SUBGRUPO AND F.PRODUCTO = G.PRODUCTO AND F.SECCION = G.SECCION
            AND F.SUCURSAL = G.SUCURSAL AND F.PROYECTO = G.PROYECTO
  JOIN CUE ON CUE.COMPANIA = '01' AND CUE.CUENTA = G.CUENTA
 WHERE CUE.TIPO = 'Detalle'
 GROUP BY G.CUENTA, CUE.NOMCUENTA
 ORDER BY G.CUENTA;
