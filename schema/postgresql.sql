-- The accounting tables on PostgreSQL.
--
-- Every text column is bpchar, the blank-padded character type without a declared length:
-- comparisons between such columns and with quoted literals ignore trailing blanks, so an absent
-- third party matches the literal ' ' and is excluded by <> ' ', while values are kept as written
-- (without padding), so LIKE and concatenation (ANO || MES) see them as SQLite does; a char(n)
-- column would pad every value to n, and a padded value fails LIKE 'LOTE1'. The width of a text is
-- its CHECK. COLLATE "C" orders and compares texts byte by byte, as SQLite does. ANO and MES are
-- texts of four and two digits ("2025", "03"; month 13 is the year-end closing), so ANO || MES
-- compares with '202503'. Dates are date, which compares with eight-digit literals such as
-- '20250131'. Amounts are numeric(18,2). Text columns are never NULL: an empty value is ''.
--
-- Tables joined in one statement never share a column that the statements name without a table
-- (ANO, MES, DEBITOS, CREDITOS, SALDOINICIAL): such names stay unambiguous.

-- Monthly balances: one row per company, account, year, month and combination of the eleven
-- dimension columns. Month 13 is the year-end closing; its closing balance opens January.
CREATE TABLE SAC (
  COMPANIA     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  SACCNS       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SACCNS) <= 50),
  ANO          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ANO) <= 4),
  MES          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MES) <= 2),
  UBICACION    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(UBICACION) <= 20),
  CUENTA       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTA) <= 30),
  IDTERCERO    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IDTERCERO) <= 20),
  CCOSTO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CCOSTO) <= 20),
  AREA         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(AREA) <= 20),
  DPTO         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DPTO) <= 20),
  GRUPO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(GRUPO) <= 20),
  SUBGRUPO     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBGRUPO) <= 20),
  PRODUCTO     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PRODUCTO) <= 20),
  SECCION      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SECCION) <= 20),
  SUCURSAL     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUCURSAL) <= 20),
  PROYECTO     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PROYECTO) <= 20),
  SALDOINICIAL numeric(18,2) NOT NULL DEFAULT 0,
  DEBITOS      numeric(18,2) NOT NULL DEFAULT 0,
  CREDITOS     numeric(18,2) NOT NULL DEFAULT 0,
  AJUSTEDEBITO numeric(18,2) NOT NULL DEFAULT 0,
  AJUSTECREDIT numeric(18,2) NOT NULL DEFAULT 0,
  NIVEL        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NIVEL) <= 20),
  DIVISION     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DIVISION) <= 20),
  SUBDIVISION  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBDIVISION) <= 20),
  CONVENIO     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CONVENIO) <= 20),
  CPTCONVENIO  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CPTCONVENIO) <= 30),
  CNSEMPZ      integer NOT NULL DEFAULT 0,
  LIBRO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LIBRO) <= 16)
);

-- Movement lines. TIPO "DB" is a debit, anything else a credit; amounts keep their sign.
-- MCPCNS ties a line to its voucher header in MCP.
CREATE TABLE MCH (
  COMPANIA        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  ANO             bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ANO) <= 4),
  MES             bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MES) <= 2),
  UBICACION       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(UBICACION) <= 20),
  MCPCNS          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MCPCNS) <= 40),
  COMPROBANTE     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPROBANTE) <= 20),
  DOCUMENTO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DOCUMENTO) <= 20),
  NROASIENTO      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NROASIENTO) <= 40),
  FECHACTABLE     date NOT NULL,
  CUENTA          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTA) <= 30),
  IDTERCERO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IDTERCERO) <= 20),
  DETALLE         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DETALLE) <= 60),
  VALOR           numeric(18,2) NOT NULL DEFAULT 0,
  CANTIDAD        numeric(18,4) NOT NULL DEFAULT 0,
  TIPO            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TIPO) <= 2),
  MONEDA          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MONEDA) <= 3),
  TASA            numeric(12,6) NOT NULL DEFAULT 0,
  VALOROTRO       numeric(18,2) NOT NULL DEFAULT 0,
  VALORBASE       numeric(18,2) NOT NULL DEFAULT 0,
  PORCENTAJE      numeric(12,6) NOT NULL DEFAULT 0,
  CPTORETEN       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CPTORETEN) <= 4),
  REFERENCIA2     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(REFERENCIA2) <= 20),
  REFERENCIA1     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(REFERENCIA1) <= 20),
  CCOSTO          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CCOSTO) <= 20),
  AREA            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(AREA) <= 20),
  DPTO            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DPTO) <= 20),
  GRUPO           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(GRUPO) <= 20),
  SUBGRUPO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBGRUPO) <= 20),
  PRODUCTO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PRODUCTO) <= 20),
  SECCION         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SECCION) <= 20),
  SUCURSAL        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUCURSAL) <= 20),
  BANCO_G         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(BANCO_G) <= 4),
  SUCURSAL_G      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUCURSAL_G) <= 20),
  CTA_BCO_G       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CTA_BCO_G) <= 20),
  N_CHEQUE        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(N_CHEQUE) <= 20),
  USUARIO         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(USUARIO) <= 30),
  FECHA_MDF       timestamp(0),
  PROGRAMA        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PROGRAMA) <= 20),
  AUXILIAR        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(AUXILIAR) <= 130),
  TABLA           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TABLA) <= 8),
  CNSTABLA        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CNSTABLA) <= 40),
  PROYECTO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PROYECTO) <= 20),
  NIVEL           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NIVEL) <= 20),
  IDSEDE          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IDSEDE) <= 5),
  CNSPUC          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CNSPUC) <= 30),
  DIA             bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DIA) <= 2),
  DIVISION        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DIVISION) <= 20),
  SUBDIVISION     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBDIVISION) <= 20),
  N_CUOTA         smallint NOT NULL DEFAULT 0,
  IDMANUAL        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IDMANUAL) <= 1),
  MNJ_CONVENIO    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MNJ_CONVENIO) <= 1),
  CONVENIO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CONVENIO) <= 20),
  CPTCONVENIO     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CPTCONVENIO) <= 30),
  LOTE_SUMINISTRO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LOTE_SUMINISTRO) <= 40),
  FCH_PRG         timestamp(0),
  REMISION        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(REMISION) <= 20),
  N_PRESTAMO      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(N_PRESTAMO) <= 12),
  CNSEMPZ         integer NOT NULL DEFAULT 0,
  INDCPTORET      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDCPTORET) <= 1),
  ANO_CAUS        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ANO_CAUS) <= 4),
  MES_CAUS        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MES_CAUS) <= 2),
  DOCUMENTOEQ     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DOCUMENTOEQ) <= 20),
  LIBRO           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LIBRO) <= 16),
  IMPUTACION      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IMPUTACION) <= 30)
);

-- Voucher headers, with the totals the voucher was saved with.
CREATE TABLE MCP (
  COMPANIA     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  MCPCNS       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MCPCNS) <= 40),
  ANO          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ANO) <= 4),
  MES          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MES) <= 2),
  COMPROBANTE  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPROBANTE) <= 20),
  DOCUMENTO    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DOCUMENTO) <= 20),
  FECHACTABLE  date NOT NULL,
  REFERENCIA1  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(REFERENCIA1) <= 20),
  REFERENCIA2  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(REFERENCIA2) <= 20),
  DETALLE      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DETALLE) <= 60),
  LOTE         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LOTE) <= 20),
  TOTALDEBITO  numeric(18,2) NOT NULL DEFAULT 0,
  TOTALCREDITO numeric(18,2) NOT NULL DEFAULT 0,
  NROASIENTOS  integer NOT NULL DEFAULT 0,
  USUARIO      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(USUARIO) <= 30),
  FECHA_MDF    timestamp(0),
  ESTADO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ESTADO) <= 1)
);

-- Chart of accounts. TIPO is "Suma" for summary accounts and "Detalle" for posting accounts; PYG
-- is the class code of income and expense accounts ("IN", "GA", "CT", "OT", "CM").
CREATE TABLE CUE (
  COMPANIA       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  CUENTA         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTA) <= 30),
  NOMCUENTA      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NOMCUENTA) <= 60),
  TIPO           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TIPO) <= 7),
  NEMONICO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NEMONICO) <= 20),
  INDINVENTARIOS smallint NOT NULL DEFAULT 0,
  INDREFEREN     smallint NOT NULL DEFAULT 0,
  INDDOCTOREF    smallint NOT NULL DEFAULT 0,
  INDRETENCION   smallint NOT NULL DEFAULT 0,
  CPTORETEN      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CPTORETEN) <= 4),
  AJUSTE         smallint NOT NULL DEFAULT 0,
  CIERRE         smallint NOT NULL DEFAULT 0,
  CUENTAFISCAL   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTAFISCAL) <= 30),
  NATURALEZA     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NATURALEZA) <= 2),
  PYG            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PYG) <= 2),
  TP_IMPT        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TP_IMPT) <= 1),
  INDCPTORET     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDCPTORET) <= 1),
  IND_APLICA     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IND_APLICA) <= 1),
  TIP_CTA        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TIP_CTA) <= 1),
  LIBRO          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LIBRO) <= 16)
);

-- Roll-up map: the balances of CUENTA also count in CUENTAAFECTA (the account itself and every
-- summary account above it).
CREATE TABLE CUZ (
  COMPANIA     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  CUENTA       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTA) <= 30),
  CUENTAAFECTA bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTAAFECTA) <= 30),
  LIBRO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LIBRO) <= 16)
);

-- Classification indexes of accounts, by priority.
CREATE TABLE CUI (
  COMPANIA        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  CUENTA          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTA) <= 30),
  INDICE          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDICE) <= 20),
  PRIORIDAD       smallint NOT NULL DEFAULT 0,
  IND_REEMPLAZA   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IND_REEMPLAZA) <= 1),
  CAMPO_REEMPLAZA bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CAMPO_REEMPLAZA) <= 30),
  LIBRO           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LIBRO) <= 16)
);

-- Voucher types. PERIODOCTBLE not blank: the type numbers its vouchers per month.
CREATE TABLE CBT (
  COMPANIA     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  COMPROBANTE  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPROBANTE) <= 20),
  DESCRIPCION  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 45),
  OBLIGATORIO  smallint NOT NULL DEFAULT 0,
  CONTABILIZA  smallint NOT NULL DEFAULT 0,
  INDPREFIJO   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDPREFIJO) <= 1),
  PREFIJO      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PREFIJO) <= 10),
  LONGCNS      smallint NOT NULL DEFAULT 0,
  ULTCNS       integer NOT NULL DEFAULT 0,
  PERIODOCTBLE bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PERIODOCTBLE) <= 1),
  CNS_FACES    integer NOT NULL DEFAULT 0
);

-- Voucher consecutives: ANO holds the year, or the year and month for types numbered per month.
CREATE TABLE CBTN (
  COMPANIA    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  COMPROBANTE bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPROBANTE) <= 20),
  ANO         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ANO) <= 12),
  CONSECUTIVO integer NOT NULL DEFAULT 0,
  DOCUMENTO   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DOCUMENTO) <= 20),
  USUARIO     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(USUARIO) <= 30),
  FECHA       date NOT NULL,
  ESTADO      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ESTADO) <= 1)
);

-- Third parties, shared by all companies.
CREATE TABLE PRO (
  IDTERCERO   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IDTERCERO) <= 20),
  RAZONSOCIAL bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(RAZONSOCIAL) <= 100),
  TIPOID      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TIPOID) <= 2),
  DIRECCION   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DIRECCION) <= 60),
  CIUDAD      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CIUDAD) <= 30),
  TELEFONO    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TELEFONO) <= 20),
  EMAIL       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(EMAIL) <= 60),
  BANCO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(BANCO) <= 10),
  CTA_BCO     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CTA_BCO) <= 20)
);

-- Withholding concepts, shared by all companies.
CREATE TABLE RET (
  CPTORETEN   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CPTORETEN) <= 4),
  NOMCONCEPTO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NOMCONCEPTO) <= 60),
  PORCENTAJE  numeric(12,6) NOT NULL DEFAULT 0,
  BASEMINIMA  numeric(18,2) NOT NULL DEFAULT 0,
  CUENTA      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTA) <= 30)
);

-- Budget lines: one row per company, budget, account, year, month and dimensions.
CREATE TABLE PGMD (
  COMPANIA    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  PRESUPUESTO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PRESUPUESTO) <= 16),
  CNSPGMR     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CNSPGMR) <= 40),
  ANO         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ANO) <= 4),
  MES         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MES) <= 2),
  CNSPGMD     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CNSPGMD) <= 40),
  VALOR       numeric(18,2) NOT NULL DEFAULT 0,
  IDTERCERO   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IDTERCERO) <= 20),
  AREA        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(AREA) <= 20),
  DPTO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DPTO) <= 20),
  CCOSTO      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CCOSTO) <= 20),
  PROYECTO    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PROYECTO) <= 20),
  SECCION     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SECCION) <= 20),
  SUCURSAL    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUCURSAL) <= 20),
  UBICACION   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(UBICACION) <= 20),
  GRUPO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(GRUPO) <= 20),
  SUBGRUPO    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBGRUPO) <= 20),
  PRODUCTO    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PRODUCTO) <= 20),
  USUARIO     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(USUARIO) <= 30),
  GRUPOUS     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(GRUPOUS) <= 4),
  RUBRO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(RUBRO) <= 16),
  PYG         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PYG) <= 2),
  CNSPGMT     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CNSPGMT) <= 40),
  CNSPGMP     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CNSPGMP) <= 40),
  CUENTA      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTA) <= 30),
  DIVISION    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DIVISION) <= 20),
  SUBDIVISION bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBDIVISION) <= 20),
  NIVEL       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NIVEL) <= 20)
);

-- Budget groups: the budgets of a company and their names.
CREATE TABLE PGGR (
  COMPANIA    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  PRESUPUESTO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PRESUPUESTO) <= 16),
  NOMBRE      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NOMBRE) <= 60),
  ESTADO      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ESTADO) <= 1)
);

-- Accounting periods of each company, months 1 to 12 and the closing month 13.
CREATE TABLE CPC (
  COMPANIA     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  ANO          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ANO) <= 4),
  MES          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MES) <= 2),
  FECHAINICIAL date NOT NULL,
  FECHAFINAL   date NOT NULL,
  ESTADO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ESTADO) <= 1),
  DESCRIPCION  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 30)
);

-- Statement layouts (report definitions).
CREATE TABLE IFC (
  INFORME bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INFORME) <= 20),
  TITULO  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TITULO) <= 60)
);

-- Indicators of a statement layout, in definition order (their codes ascend in that order).
-- SIGNO "+" or "-" applies to an indicator of one term; REFERENCIA is a further code.
CREATE TABLE IDF (
  COMPANIA    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  INFORME     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INFORME) <= 20),
  INDICE      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDICE) <= 6),
  DESCRIPCION bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 45),
  REFERENCIA  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(REFERENCIA) <= 20),
  SIGNO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SIGNO) <= 1)
);

-- Formula terms of an indicator, in order of CNS. IDENTIFICADOR "A" sums the account grouping
-- CODIGO, "I" takes the indicator CODIGO, "F" is a factor; OPERADOR "+", "-" or "*" (PORCENTAJE);
-- NATURALEZA "1" debit nature, anything else credit nature.
CREATE TABLE IDFH (
  COMPANIA      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  INDICE        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDICE) <= 6),
  CNS           integer NOT NULL DEFAULT 0,
  IDENTIFICADOR bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IDENTIFICADOR) <= 1),
  PORCENTAJE    numeric(12,6) NOT NULL DEFAULT 0,
  CODIGO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CODIGO) <= 20),
  OPERADOR      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(OPERADOR) <= 1),
  NATURALEZA    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NATURALEZA) <= 1)
);

-- Account groupings of the statement layouts.
CREATE TABLE CUG (
  COMPANIA    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  AGRUPACION  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(AGRUPACION) <= 20),
  DESCRIPCION bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 60)
);

-- Accounts of a grouping (posting accounts, as the balances hold them).
CREATE TABLE CUGH (
  COMPANIA   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  AGRUPACION bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(AGRUPACION) <= 20),
  REFERENCIA bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(REFERENCIA) <= 30)
);

-- Definitions of the reference dimensions. IND_CIA 1: codes held per company in DTX, else shared
-- in DTS. INDICE is the criterion name ("Ccosto", "SubGrupo").
CREATE TABLE DTR (
  INDICE      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDICE) <= 20),
  DESCRIPCION bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 40),
  IND_CIA     smallint NOT NULL DEFAULT 0,
  INDSBCTA    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDSBCTA) <= 1),
  DFPROMPT    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DFPROMPT) <= 20)
);

-- Codes of the reference dimensions shared by all companies.
CREATE TABLE DTS (
  INDICE            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDICE) <= 20),
  CODIGO            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CODIGO) <= 20),
  COMPANIA          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  DESCRIPCION       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 150),
  SUBCUENTA         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBCUENTA) <= 30),
  LOGO              bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LOGO) <= 254),
  NIT               bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NIT) <= 20),
  RAZON_SOCIAL      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(RAZON_SOCIAL) <= 100),
  MENSAGE           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MENSAGE) <= 254),
  PATH              bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PATH) <= 60),
  PATHDLL           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PATHDLL) <= 60),
  PATHHIS           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PATHHIS) <= 255),
  PATHAYUDA         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PATHAYUDA) <= 255),
  CIAUSR            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CIAUSR) <= 20),
  MOTOR             bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MOTOR) <= 100),
  SERVIDOR          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SERVIDOR) <= 100),
  BASEDATOS         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(BASEDATOS) <= 100),
  DRIVERPEGAR       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DRIVERPEGAR) <= 2),
  FCH_VINI          timestamp(0),
  FCH_VFIN          timestamp(0),
  ESTADO            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ESTADO) <= 1),
  CODIGO_EQV        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CODIGO_EQV) <= 20),
  COD_CONTABLE      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COD_CONTABLE) <= 30),
  GRUPO_CONTABLE    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(GRUPO_CONTABLE) <= 30),
  SUBGRUPO_CONTABLE bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBGRUPO_CONTABLE) <= 30),
  FACTOR            numeric(12,6) NOT NULL DEFAULT 0,
  IND_CIUDAD        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IND_CIUDAD) <= 1)
);

-- Codes of the reference dimensions held per company.
CREATE TABLE DTX (
  INDICE            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(INDICE) <= 20),
  CODIGO            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CODIGO) <= 20),
  COMPANIA          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  DESCRIPCION       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 150),
  SUBCUENTA         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBCUENTA) <= 30),
  LOGO              bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LOGO) <= 254),
  NIT               bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NIT) <= 20),
  RAZON_SOCIAL      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(RAZON_SOCIAL) <= 100),
  MENSAGE           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MENSAGE) <= 254),
  PATH              bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PATH) <= 60),
  PATHDLL           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PATHDLL) <= 60),
  PATHHIS           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PATHHIS) <= 255),
  PATHAYUDA         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PATHAYUDA) <= 255),
  CIAUSR            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CIAUSR) <= 20),
  MOTOR             bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MOTOR) <= 100),
  SERVIDOR          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SERVIDOR) <= 100),
  BASEDATOS         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(BASEDATOS) <= 100),
  DRIVERPEGAR       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DRIVERPEGAR) <= 2),
  FCH_VINI          timestamp(0),
  FCH_VFIN          timestamp(0),
  ESTADO            bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ESTADO) <= 1),
  CODIGO_EQV        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CODIGO_EQV) <= 20),
  COD_CONTABLE      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COD_CONTABLE) <= 30),
  GRUPO_CONTABLE    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(GRUPO_CONTABLE) <= 30),
  SUBGRUPO_CONTABLE bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(SUBGRUPO_CONTABLE) <= 30),
  FACTOR            numeric(12,6) NOT NULL DEFAULT 0,
  IND_CIUDAD        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IND_CIUDAD) <= 1)
);

-- Account levels and the length of their codes.
CREATE TABLE NVL (
  NIVEL       smallint NOT NULL DEFAULT 0,
  LONGITUD    smallint NOT NULL DEFAULT 0,
  DESCRIPCION bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 30)
);

-- Accounting parameters of a company: the result accounts (debit for a loss, credit for a
-- profit), the current period and the closing date.
CREATE TABLE VCT (
  COMPANIA     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  CUENTA_RESDB bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTA_RESDB) <= 30),
  CUENTA_RESCR bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CUENTA_RESCR) <= 30),
  ANO          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ANO) <= 4),
  MES          bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MES) <= 2),
  FCIERRE      date
);

-- Legal data of a company: name, tax number, legal representative, accountant and auditor.
CREATE TABLE EPR (
  COMPANIA      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  RAZONSOCIAL   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(RAZONSOCIAL) <= 100),
  NIT           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NIT) <= 20),
  DIRECCION     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DIRECCION) <= 60),
  CIUDAD        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CIUDAD) <= 30),
  TELEFONO      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TELEFONO) <= 20),
  REP_LEGAL     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(REP_LEGAL) <= 40),
  CED_REP_LEGAL bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CED_REP_LEGAL) <= 20),
  CONTADOR      bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CONTADOR) <= 40),
  CED_CONTADOR  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CED_CONTADOR) <= 20),
  TP_CONTADOR   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TP_CONTADOR) <= 20),
  REVISOR       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(REVISOR) <= 40),
  CED_REVISOR   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CED_REVISOR) <= 20),
  TP_REVISOR    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TP_REVISOR) <= 20)
);

-- System variables ("Brnx6:DebugQSAC"); TIPO "Numerica" or "Alfanumerica".
CREATE TABLE VSV (
  IDVARIABLE  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IDVARIABLE) <= 60),
  DESCRIPCION bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 60),
  TIPO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(TIPO) <= 12),
  VALOR       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(VALOR) <= 255)
);

-- Invoices; CONCEPTO names the supply lot an invoice charges.
CREATE TABLE FCT (
  COMPANIA  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  N_FACTURA bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(N_FACTURA) <= 20),
  FECHA     date NOT NULL,
  IDTERCERO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IDTERCERO) <= 20),
  CONCEPTO  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CONCEPTO) <= 40),
  VALOR     numeric(18,2) NOT NULL DEFAULT 0,
  ESTADO    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ESTADO) <= 1)
);

-- Supply lots of an agreement and the period (year, month, cut) they belong to.
CREATE TABLE MLC (
  COMPANIA        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20),
  CONVENIO        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CONVENIO) <= 20),
  LOTE_SUMINISTRO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(LOTE_SUMINISTRO) <= 40),
  ANO             bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ANO) <= 4),
  MES             bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(MES) <= 2),
  CORTE           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CORTE) <= 2),
  DESCRIPCION     bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 60),
  FECHA           date
);

-- Users who may sign on, with their group (the group of the per-control rights).
CREATE TABLE USR (
  USUARIO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(USUARIO) <= 30),
  NOMBRE  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NOMBRE) <= 60),
  GRUPO   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(GRUPO) <= 4),
  ESTADO  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(ESTADO) <= 1)
);

-- Companies each user may sign on to.
CREATE TABLE USC (
  USUARIO  bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(USUARIO) <= 30),
  COMPANIA bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(COMPANIA) <= 20)
);

-- Rights of a user on a procedure of an application; a user without a row has no right.
CREATE TABLE SPU (
  APLICACION    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(APLICACION) <= 12),
  USUARIO       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(USUARIO) <= 30),
  PROCEDIMIENTO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PROCEDIMIENTO) <= 25),
  A_ADI         smallint NOT NULL DEFAULT 0,
  A_MOD         smallint NOT NULL DEFAULT 0,
  A_BOR         smallint NOT NULL DEFAULT 0,
  A_VERONLY     smallint NOT NULL DEFAULT 0
);

-- Procedures of an application; IND_CONTROL "1" when per-control rights apply to it.
CREATE TABLE SPR (
  APLICACION    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(APLICACION) <= 12),
  PROCEDIMIENTO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PROCEDIMIENTO) <= 25),
  DESCRIPCION   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(DESCRIPCION) <= 60),
  IND_CONTROL   bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(IND_CONTROL) <= 1)
);

-- Per-control rights of a user group: NOEJEC "1" disables the control when VER is "D", else
-- hides it; NOEJEC "2" disables it when the procedure is opened to change.
CREATE TABLE SCC (
  APLICACION    bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(APLICACION) <= 12),
  PROCEDIMIENTO bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(PROCEDIMIENTO) <= 25),
  CONTROL       bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(CONTROL) <= 40),
  GRUPO         bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(GRUPO) <= 4),
  NOEJEC        bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(NOEJEC) <= 1),
  VER           bpchar COLLATE "C" NOT NULL DEFAULT '' CHECK (length(VER) <= 1)
);

-- Keys and the indexes the report statements need on a large company. The demo generator
-- creates them after loading the rows.
CREATE UNIQUE INDEX SACLLAVE ON SAC (COMPANIA, CUENTA, ANO, MES, UBICACION, CCOSTO, IDTERCERO, AREA, DPTO, GRUPO, SUBGRUPO, PRODUCTO, SECCION, SUCURSAL, PROYECTO);
CREATE UNIQUE INDEX SACLLAVE2 ON SAC (SACCNS);
CREATE INDEX SAC_PERIODO ON SAC (COMPANIA, ANO, MES, CUENTA);
CREATE INDEX SAC_TERCERO ON SAC (COMPANIA, IDTERCERO);
CREATE UNIQUE INDEX MCHLLAVE ON MCH (MCPCNS, NROASIENTO);
CREATE INDEX MCHLLAVE5 ON MCH (MCPCNS, CUENTA);
CREATE INDEX MCH_PERIODO ON MCH (COMPANIA, ANO, MES, CUENTA);
CREATE INDEX MCH_CUENTA ON MCH (COMPANIA, CUENTA);
CREATE INDEX MCH_FECHA ON MCH (COMPANIA, FECHACTABLE);
CREATE INDEX MCH_COMPROBANTE ON MCH (COMPANIA, COMPROBANTE, DOCUMENTO);
CREATE INDEX MCH_TERCERO ON MCH (COMPANIA, IDTERCERO);
CREATE INDEX MCH_RETENCION ON MCH (COMPANIA, CPTORETEN);
CREATE INDEX MCH_CONVENIO ON MCH (COMPANIA, MNJ_CONVENIO);
CREATE UNIQUE INDEX MCPLLAVE ON MCP (MCPCNS);
CREATE UNIQUE INDEX MCPLLAVE1 ON MCP (COMPANIA, ANO, MES, COMPROBANTE, DOCUMENTO);
CREATE INDEX MCPLLAVE2 ON MCP (COMPANIA, ANO, MES, LOTE);
CREATE INDEX MCPLLAVE4 ON MCP (COMPANIA, ANO, MES, FECHACTABLE);
CREATE UNIQUE INDEX CUELLAVE ON CUE (COMPANIA, CUENTA);
CREATE INDEX CUE_TIPO ON CUE (TIPO, COMPANIA);
CREATE UNIQUE INDEX CUZLLAVE ON CUZ (COMPANIA, CUENTA, CUENTAAFECTA);
CREATE INDEX CUZ_CUENTA ON CUZ (CUENTA);
CREATE UNIQUE INDEX CUILLAVE ON CUI (COMPANIA, CUENTA, PRIORIDAD);
CREATE INDEX CUI_PRIORIDAD ON CUI (PRIORIDAD);
CREATE UNIQUE INDEX CBTLLAVE ON CBT (COMPANIA, COMPROBANTE);
CREATE UNIQUE INDEX CBTNLLAVE ON CBTN (COMPANIA, COMPROBANTE, ANO, CONSECUTIVO);
CREATE INDEX CBTN_ANO ON CBTN (ANO, COMPROBANTE);
CREATE UNIQUE INDEX PROLLAVE ON PRO (IDTERCERO);
CREATE UNIQUE INDEX RETLLAVE ON RET (CPTORETEN);
CREATE UNIQUE INDEX PGMDLLAVE ON PGMD (CNSPGMD);
CREATE INDEX PGMD_PERIODO ON PGMD (COMPANIA, PRESUPUESTO, ANO, MES, CUENTA);
CREATE UNIQUE INDEX PGGRLLAVE ON PGGR (COMPANIA, PRESUPUESTO);
CREATE UNIQUE INDEX CPCLLAVE ON CPC (COMPANIA, ANO, MES);
CREATE UNIQUE INDEX IFCLLAVE ON IFC (INFORME);
CREATE UNIQUE INDEX IDFLLAVE ON IDF (COMPANIA, INDICE);
CREATE INDEX IDF_INFORME ON IDF (COMPANIA, INFORME, INDICE);
CREATE UNIQUE INDEX IDFHLLAVE ON IDFH (COMPANIA, INDICE, CNS);
CREATE UNIQUE INDEX CUGLLAVE ON CUG (COMPANIA, AGRUPACION);
CREATE UNIQUE INDEX CUGHLLAVE ON CUGH (COMPANIA, AGRUPACION, REFERENCIA);
CREATE UNIQUE INDEX DTRLLAVE ON DTR (INDICE);
CREATE UNIQUE INDEX DTSLLAVE ON DTS (INDICE, CODIGO);
CREATE UNIQUE INDEX DTXLLAVE ON DTX (COMPANIA, INDICE, CODIGO);
CREATE UNIQUE INDEX NVLLLAVE ON NVL (NIVEL);
CREATE UNIQUE INDEX VCTLLAVE ON VCT (COMPANIA);
CREATE UNIQUE INDEX EPRLLAVE ON EPR (COMPANIA);
CREATE UNIQUE INDEX VSVLLAVE ON VSV (IDVARIABLE);
CREATE UNIQUE INDEX FCTLLAVE ON FCT (COMPANIA, N_FACTURA);
CREATE INDEX FCT_CONCEPTO ON FCT (COMPANIA, CONCEPTO);
CREATE UNIQUE INDEX MLCLLAVE ON MLC (CONVENIO, LOTE_SUMINISTRO);
CREATE UNIQUE INDEX USRLLAVE ON USR (USUARIO);
CREATE UNIQUE INDEX USCLLAVE ON USC (USUARIO, COMPANIA);
CREATE UNIQUE INDEX SPULLAVE ON SPU (APLICACION, USUARIO, PROCEDIMIENTO);
CREATE UNIQUE INDEX SPRLLAVE ON SPR (APLICACION, PROCEDIMIENTO);
CREATE UNIQUE INDEX SCCLLAVE ON SCC (APLICACION, PROCEDIMIENTO, CONTROL, GRUPO);
