/*
 * Fills the master tables of the demo company from a Catalog, handing rows to a TableWriter
 * without knowing which engine stands behind it. Each table is one begin(), its rows and one
 * end(). writeMasterData runs the helpers one after another; they share no state beyond the writer
 * and the constants here, and one of them also reads the Ledger. writeAdministrator is a separate
 * entry that writes some of the same tables as users(), with an ADMIN user in both, so one
 * destination takes one entry or the other.
 */
#include "host/demo/tables.h"

#include <string>

namespace brnx6::demo {

namespace {

constexpr const char* kMonths[] = {"Enero",     "Febrero",   "Marzo",  "Abril",      "Mayo",
                                   "Junio",     "Julio",     "Agosto", "Septiembre", "Octubre",
                                   "Noviembre", "Diciembre", "Cierre"};

// The library's procedures, as the rights know them.
constexpr const char* kProcedures[][2] = {
    {"Brnx6:WinClaMCH", "Saldos y Movimientos Contables"},
    {"Brnx6:FrmClaMCH", "Asignar Clasificacion"},
    {"Brnx6:SlcMCP", "Movimientos Diarios"},
    {"Brnx6:SlcCBTN", "Consecutivos del Comprobante"},
    {"Brnx6:SlcIDF", "Consulta de Reporte"},
    {"Brnx6:SlcCPCano", "Selecionar Año"},
    {"FrameMch", "Marco"},
    {"Brnx6:RptAux", "Auxiliares"},
    {"Brnx6:RptAuxAcum", "Auxiliar Acumulado"},
    {"Brnx6:RptSACp", "Balance de Prueba"},
    {"Brnx6:RptSACm", "Mayor y Balances"},
    {"Brnx6:RptBalance", "Balance General"},
    {"Brnx6:RptPyG", "Estado de Resultados"},
    {"Brnx6:RptSacPRO", "Saldos por Tercero"},
    {"Brnx6:RptMCH", "Mov. Contable"},
    {"Brnx6:RptMCHMLC", "Mov. de Suministros"},
    {"Brnx6:RptCbtMCH", "Mov. por Comprobante"},
    {"Brnx6:RptCbtDMCH", "Mov. por Comprobante/Docto"},
    {"Brnx6:RptRetCUE", "Retenciones por Cuenta"},
    {"Brnx6:RptRetPRO", "Retenciones por Tercero"},
    {"Brnx6:RptPGMDm", "Presupuesto Mensual"},
    {"Brnx6:RptPGMDcm", "Presupuesto Comparativo Mes"},
    {"Brnx6:RptPGMDca", "Presupuesto Comparativo Anual"},
    {"Brnx6:RptPGMDacm", "Presupuesto Acumulado"},
    {"Brnx6:RptPGMDbp", "Presupuesto Balance"},
    {"ZUL045", "Definición de seguridad"},
};

// The limited user may not print the legal ledger book.
constexpr const char* kRefusedToLimited = "Brnx6:RptSACm";

std::string two(int n) {
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

void chart(TableWriter& out, const Catalog& c) {
  out.begin("NVL", {"NIVEL", "LONGITUD", "DESCRIPCION"});
  for (const Level& level : kLevels) out.row({level.number, level.length, level.name});
  out.end();

  out.begin("CUE", {"COMPANIA", "CUENTA", "NOMCUENTA", "TIPO", "INDINVENTARIOS", "INDREFEREN",
                    "INDRETENCION", "CPTORETEN", "CIERRE", "CUENTAFISCAL", "NATURALEZA", "PYG",
                    "INDCPTORET", "TIP_CTA"});
  for (const Company& co : c.companies) {
    for (const Account& a : c.accounts) {
      std::string retention;
      // The first concept that names this account wins; later ones are passed over because
      // retention is no longer empty. An account without a concept gets INDRETENCION 0 below.
      for (const Concept& k : c.concepts) {
        if (k.account == a.code && retention.empty()) retention = k.code;
      }
      const bool party = a.profile == Profile::Customer || a.profile == Profile::Supplier ||
                         a.profile == Profile::Withholding || a.profile == Profile::ExpenseParty;
      // CIERRE comes from the first digit of the code: 41350501 gives 1 and 13050501 gives 0. The
      // letter S has two meanings in this row, yes in INDCPTORET and summary in TIP_CTA.
      out.row({co.code, a.code, a.name, a.detail ? "Detalle" : "Suma",
               a.profile == Profile::Inventory ? 1 : 0, party ? 1 : 0, retention.empty() ? 0 : 1,
               retention, a.code[0] >= '4' ? 1 : 0, a.code, a.debitNature ? "DB" : "CR", a.pyg,
               retention.empty() ? "" : "S", a.detail ? "D" : "S"});
    }
  }
  out.end();

  // Every account counts in itself and in each summary account above it.
  out.begin("CUZ", {"COMPANIA", "CUENTA", "CUENTAAFECTA"});
  for (const Company& co : c.companies) {
    for (const Account& a : c.accounts) {
      // With lengths 1, 2 and 4, account 4175 would give 4, 41 and 4175. Stopping at the first
      // length that is too long is right only while kLevels runs from the shortest to the longest.
      for (const Level& level : kLevels) {
        if (static_cast<std::size_t>(level.length) > a.code.size()) break;
        out.row({co.code, a.code, a.code.substr(0, static_cast<std::size_t>(level.length))});
      }
    }
  }
  out.end();

  struct Index {
    const char* account;
    const char* index;
  };
  // Nothing here compares these codes with c.accounts, so renumbering an account in the catalog
  // means changing it here as well.
  constexpr Index kIndexes[] = {
      {"13050501", "Tercero"},  {"22050501", "Tercero"},  {"14350501", "Ubicacion"},
      {"41350501", "Producto"}, {"41351001", "Producto"}, {"41351501", "Producto"},
      {"41352001", "Producto"}, {"41352501", "Producto"}, {"51050601", "Ccosto"},
      {"52050601", "Ccosto"},   {"51201001", "Sucursal"}, {"52356001", "Proyecto"},
      {"14550501", "Proyecto"}};
  out.begin("CUI", {"COMPANIA", "CUENTA", "INDICE", "PRIORIDAD"});
  for (const Company& co : c.companies) {
    for (const Index& index : kIndexes) {
      out.row({co.code, index.account, index.index, 1});
      // Product accounts get a second index: 41350501 yields Producto with priority 1 and Sucursal
      // with 2. The string_view compares text; two plain char pointers would be compared by
      // address.
      if (std::string_view(index.index) == "Producto") {
        out.row({co.code, index.account, "Sucursal", 2});
      }
    }
  }
  out.end();
}

void dimensions(TableWriter& out, const Catalog& c) {
  struct Definition {
    const char* index;
    const char* description;
    int perCompany;
  };
  // The last number must agree with where the codes are written below: the kinds with 0 appear in
  // DTS, those with 1 in DTX together with their company. Changing it means moving the matching
  // loop too.
  constexpr Definition kDefinitions[] = {
      {"Ubicacion", "Ubicación", 0}, {"Ccosto", "Centro de costo", 1}, {"Area", "Área", 1},
      {"Depto", "Departamento", 1},  {"Producto", "Producto", 0},      {"Grupo", "Grupo", 0},
      {"SubGrupo", "Subgrupo", 0},   {"Seccion", "Sección", 0},        {"Sucursal", "Sucursal", 1},
      {"Proyecto", "Proyecto", 1}};
  out.begin("DTR", {"INDICE", "DESCRIPCION", "IND_CIA", "DFPROMPT"});
  for (const Definition& d : kDefinitions) out.row({d.index, d.description, d.perCompany, d.index});
  out.end();

  out.begin("DTS", {"INDICE", "CODIGO", "DESCRIPCION", "ESTADO"});
  for (const Code& code : c.locations) out.row({"Ubicacion", code.code, code.name, "A"});
  for (const Product& p : c.products) out.row({"Producto", p.code, p.name, "A"});
  for (const Code& code : c.groups) out.row({"Grupo", code.code, code.name, "A"});
  for (const Code& code : c.subgroups) out.row({"SubGrupo", code.code, code.name, "A"});
  for (const Code& code : c.sections) out.row({"Seccion", code.code, code.name, "A"});
  out.end();

  out.begin("DTX", {"COMPANIA", "INDICE", "CODIGO", "DESCRIPCION", "ESTADO"});
  for (const Company& co : c.companies) {
    for (const CostCentre& cc : co.centres) out.row({co.code, "Ccosto", cc.code, cc.name, "A"});
    for (const Code& code : co.projects) out.row({co.code, "Proyecto", code.code, code.name, "A"});
    for (const Code& code : co.areas) out.row({co.code, "Area", code.code, code.name, "A"});
    for (const Code& code : co.depts) out.row({co.code, "Depto", code.code, code.name, "A"});
    for (const Code& code : co.branches) out.row({co.code, "Sucursal", code.code, code.name, "A"});
  }
  out.end();
}

void parties(TableWriter& out, const Catalog& c) {
  out.begin("PRO", {"IDTERCERO", "RAZONSOCIAL", "TIPOID", "DIRECCION", "CIUDAD", "TELEFONO"});
  int n = 0;
  for (const Party& p : c.parties) {
    ++n;
    const std::string address = "Calle " + std::to_string(10 + n % 140) + " # " +
                                std::to_string(5 + n % 90) + "-" + std::to_string(10 + n % 89);
    // Multiplying by 7919 before taking the remainder spreads consecutive parties apart, and the
    // sum stays between 3000000 and 9999998, hence seven digits. The product is an int, which
    // holds for up to 271181 parties.
    const std::string phone =
        "60" + std::to_string(1 + n % 8) + " " + std::to_string(3000000 + n * 7919 % 6999999);
    out.row({p.id, p.name, p.person ? "CC" : "NI", address, p.city, phone});
  }
  out.end();

  out.begin("RET", {"CPTORETEN", "NOMCONCEPTO", "PORCENTAJE", "BASEMINIMA", "CUENTA"});
  for (const Concept& k : c.concepts) {
    // Dividing by 1000.0 keeps the fraction: a rateMilli of 2500 is written as 2.5. The Cents
    // wrapper marks the base as an amount; a bare integer would reach the writer as a plain
    // number.
    out.row({k.code, k.name, k.rateMilli / 1000.0, Cents{k.minimumBase}, k.account});
  }
  out.end();
}

// A voucher refers to its company and type by position, so co and t are compared as indexes, and
// both catalog lists must keep the order the ledger was built with.
void vouchersTypes(TableWriter& out, const Catalog& c, const Ledger& ledger) {
  out.begin("CBT", {"COMPANIA", "COMPROBANTE", "DESCRIPCION", "OBLIGATORIO", "CONTABILIZA",
                    "INDPREFIJO", "PREFIJO", "LONGCNS", "ULTCNS", "PERIODOCTBLE"});
  for (std::size_t co = 0; co < c.companies.size(); ++co) {
    for (std::size_t t = 0; t < c.voucherTypes.size(); ++t) {
      const VoucherType& type = c.voucherTypes[t];
      // The highest number used becomes ULTCNS, found by scanning the whole ledger for each pair.
      // Numbers 7, 12 and 9 give 12; a type without vouchers gives 0.
      int last = 0;
      for (const Voucher& v : ledger.vouchers) {
        if (v.company == co && v.type == t && v.number > last) last = v.number;
      }
      out.row({c.companies[co].code, type.code, type.description, 1, 1,
               type.prefix.empty() ? "" : "S", type.prefix, type.digits, last,
               type.monthly ? "S" : ""});
    }
  }
  out.end();
}

void periods(TableWriter& out, const Catalog& c) {
  out.begin("CPC",
            {"COMPANIA", "ANO", "MES", "FECHAINICIAL", "FECHAFINAL", "ESTADO", "DESCRIPCION"});
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};
  for (const Company& co : c.companies) {
    for (int y = kFirstYear; y < kFirstYear + kYears; ++y) {
      for (int m = 1; m <= 13; ++m) {
        // Period 13 is mapped back to December and shrinks to a single day: for 2025 it starts and
        // ends on 20251231. Its MES still says 13, which keeps it apart from the ordinary
        // December.
        const int month = m == 13 ? 12 : m;
        const int first = m == 13 ? 31 : 1;
        // February gets its extra day in years divisible by four, which matches the calendar from
        // 1901 to 2099. 2024 gives 29 and 2025 gives 28.
        const int last = kDays[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0);
        out.row({co.code, std::to_string(y), two(m), Ymd{y * 10000 + month * 100 + first},
                 Ymd{y * 10000 + month * 100 + last}, y == kFirstYear ? "C" : "A",
                 std::string(kMonths[m - 1]) + " " + std::to_string(y)});
      }
    }
  }
  out.end();
}

// Two income-statement layouts: the full statement and a short one, whose result is the period's
// result of every income and expense account, taxes included. Indicator codes ascend in the order
// of the statement.
void layouts(TableWriter& out, const Catalog& c) {
  out.begin("IFC", {"INFORME", "TITULO"});
  out.row({"PYG", "Estado de Resultados Integral"});
  out.row({"PYGRES", "Estado de Resultados Resumido"});
  out.row({"SINDEF", "Informe sin indicadores"});
  out.end();

  struct Grouping {
    const char* code;
    const char* description;
    const char* prefix;  // posting accounts whose code begins so
    const char* except;
  };
  // ING_OPER leaves out 4175 because DEVOLUCION takes it. GASTOS covers the whole of 5 and so
  // repeats the accounts of 51 to 54, as with 51050601, also in GASTADM. An indicator that added
  // both would count them twice.
  constexpr Grouping kGroupings[] = {
      {"ING_OPER", "Ingresos operacionales", "41", "4175"},
      {"DEVOLUCION", "Devoluciones en ventas", "4175", ""},
      {"COSTOS", "Costo de ventas", "61", ""},
      {"GASTADM", "Gastos de administración", "51", ""},
      {"GASTVTA", "Gastos de ventas", "52", ""},
      {"ING_NOOPER", "Ingresos no operacionales", "42", ""},
      {"GAST_NOOPER", "Gastos no operacionales", "53", ""},
      {"IMPUESTO", "Impuesto de renta", "54", ""},
      {"GASTOS", "Gastos operacionales, no operacionales e impuestos", "5", ""},
  };
  out.begin("CUG", {"COMPANIA", "AGRUPACION", "DESCRIPCION"});
  for (const Company& co : c.companies) {
    for (const Grouping& g : kGroupings) out.row({co.code, g.code, g.description});
  }
  out.end();
  out.begin("CUGH", {"COMPANIA", "AGRUPACION", "REFERENCIA"});
  for (const Company& co : c.companies) {
    for (const Grouping& g : kGroupings) {
      for (const Account& a : c.accounts) {
        // rfind with position 0 is a test for the start of the code. Summary accounts are skipped,
        // since they stand for the accounts beneath them and would count the same amounts twice.
        if (!a.detail || a.code.rfind(g.prefix, 0) != 0) continue;
        // The first character is tested because an except text without characters would match the
        // start of any code and leave the group with no accounts.
        if (*g.except && a.code.rfind(g.except, 0) == 0) continue;
        out.row({co.code, g.code, a.code});
      }
    }
  }
  out.end();

  struct Term {
    const char* kind;
    const char* code;
    const char* op;
    const char* nature;
    double percent;
  };
  struct Indicator {
    const char* report;
    const char* code;
    const char* name;
    const char* sign;
    // The list refers to elements that live as long as kIndicators itself, so an Indicator copied
    // out of this function would be left pointing at nothing.
    std::initializer_list<Term> terms;
  };
  const Indicator kIndicators[] = {
      {"PYG", "010", "Ingresos operacionales", "+", {{"A", "ING_OPER", "+", "2", 0}}},
      {"PYG", "020", "Devoluciones en ventas", "-", {{"A", "DEVOLUCION", "+", "1", 0}}},
      {"PYG",
       "030",
       "Ingresos operacionales netos",
       "+",
       {{"I", "010", "+", "2", 0}, {"I", "020", "+", "2", 0}}},
      {"PYG", "040", "Costo de ventas", "+", {{"A", "COSTOS", "+", "1", 0}}},
      {"PYG", "050", "Utilidad bruta", "+", {{"I", "030", "+", "2", 0}, {"I", "040", "-", "2", 0}}},
      {"PYG", "060", "Gastos de administración", "+", {{"A", "GASTADM", "+", "1", 0}}},
      {"PYG", "070", "Gastos de ventas", "+", {{"A", "GASTVTA", "+", "1", 0}}},
      {"PYG",
       "080",
       "Utilidad operacional",
       "+",
       {{"I", "050", "+", "2", 0}, {"I", "060", "-", "2", 0}, {"I", "070", "-", "2", 0}}},
      {"PYG", "090", "Ingresos no operacionales", "+", {{"A", "ING_NOOPER", "+", "2", 0}}},
      {"PYG", "100", "Gastos no operacionales", "+", {{"A", "GAST_NOOPER", "+", "1", 0}}},
      {"PYG",
       "110",
       "Utilidad antes de impuestos",
       "+",
       {{"I", "080", "+", "2", 0}, {"I", "090", "+", "2", 0}, {"I", "100", "-", "2", 0}}},
      {"PYG",
       "120",
       "Impuesto de renta estimado (35 %)",
       "+",
       {{"I", "110", "+", "2", 0}, {"F", "", "*", "2", 35}}},
      {"PYG", "130", "Utilidad neta", "+", {{"I", "110", "+", "2", 0}, {"I", "120", "-", "2", 0}}},
      {"PYGRES",
       "R10",
       "Ingresos",
       "+",
       {{"A", "ING_OPER", "+", "2", 0}, {"A", "ING_NOOPER", "+", "2", 0}}},
      {"PYGRES",
       "R20",
       "Costos y gastos",
       "+",
       {{"A", "COSTOS", "+", "1", 0},
        {"A", "GASTOS", "+", "1", 0},
        {"A", "DEVOLUCION", "+", "1", 0}}},
      {"PYGRES",
       "R30",
       "Resultado del periodo",
       "+",
       {{"I", "R10", "+", "2", 0}, {"I", "R20", "-", "2", 0}}},
  };
  out.begin("IDF", {"COMPANIA", "INFORME", "INDICE", "DESCRIPCION", "REFERENCIA", "SIGNO"});
  for (const Company& co : c.companies) {
    for (const Indicator& i : kIndicators) {
      out.row({co.code, i.report, i.code, i.name, std::string(i.report) + "-" + i.code, i.sign});
    }
  }
  out.end();
  // IDFH has no report column, so an indicator code must be unique across the layouts; the R of
  // the short one keeps its codes apart. CNS restarts at 1 for each indicator.
  out.begin("IDFH", {"COMPANIA", "INDICE", "CNS", "IDENTIFICADOR", "PORCENTAJE", "CODIGO",
                     "OPERADOR", "NATURALEZA"});
  for (const Company& co : c.companies) {
    for (const Indicator& i : kIndicators) {
      int n = 0;
      for (const Term& t : i.terms) {
        out.row({co.code, i.code, ++n, t.kind, t.percent, t.code, t.op, t.nature});
      }
    }
  }
  out.end();
}

void company(TableWriter& out, const Catalog& c) {
  out.begin("VCT", {"COMPANIA", "CUENTA_RESDB", "CUENTA_RESCR", "ANO", "MES", "FCIERRE"});
  for (const Company& co : c.companies) {
    // Year, month and closing date are literals and do not follow kFirstYear and kYears, so a
    // change of the demo's years has to be repeated here.
    out.row({co.code, "36100501", "36050501", "2026", "12", Ymd{20251231}});
  }
  out.end();

  out.begin("EPR", {"COMPANIA", "RAZONSOCIAL", "NIT", "DIRECCION", "CIUDAD", "TELEFONO",
                    "REP_LEGAL", "CED_REP_LEGAL", "CONTADOR", "CED_CONTADOR", "TP_CONTADOR",
                    "REVISOR", "CED_REVISOR", "TP_REVISOR"});
  // Reads companies 0 and 1 without a range check, so the catalog must hold at least two, with the
  // codes 01 and 02 in that order. A third would get no row in this table.
  out.row({"01", c.companies[0].name, c.companies[0].nit, c.companies[0].address,
           c.companies[0].city, c.companies[0].phone, "Martha Lucía Herrera Díaz", "51876432",
           "Jorge Iván Cárdenas Ruiz", "80123456", "98765-T", "Adriana Sofía Patiño León",
           "52345678", "123456-T"});
  out.row({"02", c.companies[1].name, c.companies[1].nit, c.companies[1].address,
           c.companies[1].city, c.companies[1].phone, "Rafael Eduardo Barrios Mendoza", "72145698",
           "Liliana Marcela Ortega Pérez", "32658741", "45678-T", "Hernando José Visbal Castro",
           "8745123", "67890-T"});
  out.end();

  out.begin("VSV", {"IDVARIABLE", "DESCRIPCION", "TIPO", "VALOR"});
  out.row({"Brnx6:DebugQSAC", "Debug CrearQSAC", "Numerica", "0"});
  out.row({"Brnx6:RptsaCmLogo", "Imprima Mayor y Balance", "Alfanumerica", "S"});
  out.row({"RPT:Logo", "Logo de los reportes", "Alfanumerica", ""});
  out.end();
}

// One user with every right, and a limited one: view only, refused the legal ledger book, and
// with the "..." lookups of the criterion form disabled ("Desde") and hidden ("Hasta").
void users(TableWriter& out, const Catalog& c) {
  out.begin("USR", {"USUARIO", "NOMBRE", "GRUPO", "ESTADO"});
  out.row({"ADMIN", "Administrador del sistema", "ADMN", "A"});
  out.row({"CONSULTA", "Usuario de consulta", "CONS", "A"});
  out.end();
  out.begin("USC", {"USUARIO", "COMPANIA"});
  for (const char* user : {"ADMIN", "CONSULTA"}) {
    for (const Company& co : c.companies) out.row({user, co.code});
  }
  out.end();
  out.begin("SPR", {"APLICACION", "PROCEDIMIENTO", "DESCRIPCION", "IND_CONTROL"});
  for (const auto& p : kProcedures) {
    // FrmClaMCH is the one procedure with IND_CONTROL 1, matching the SCC rows below, which
    // concern it alone.
    out.row({kApplication, p[0], p[1], std::string_view(p[0]) == "Brnx6:FrmClaMCH" ? "1" : "0"});
  }
  out.end();
  out.begin("SPU",
            {"APLICACION", "USUARIO", "PROCEDIMIENTO", "A_ADI", "A_MOD", "A_BOR", "A_VERONLY"});
  for (const auto& p : kProcedures) out.row({kApplication, "ADMIN", p[0], 1, 1, 1, 0});
  for (const auto& p : kProcedures) {
    // Refusal is expressed by leaving the row out: CONSULTA gets no SPU entry for the ledger book
    // or for ZUL045. The other procedures are written with A_VERONLY as the one flag set.
    const std::string_view name = p[0];
    if (name == kRefusedToLimited || name == "ZUL045") continue;
    out.row({kApplication, "CONSULTA", name, 0, 0, 0, 1});
  }
  out.end();
  out.begin("SCC", {"APLICACION", "PROCEDIMIENTO", "CONTROL", "GRUPO", "NOEJEC", "VER"});
  out.row({kApplication, "Brnx6:FrmClaMCH", "?Button3", "CONS", "1", "D"});
  out.row({kApplication, "Brnx6:FrmClaMCH", "?Button4", "CONS", "1", ""});
  out.end();
}

}  // namespace

// Shares kProcedures with users(), so a procedure added there reaches both. IND_CONTROL is 0
// throughout, as no SCC rows are written here. With no companies given, the user exists but has no
// row in USC.
void writeAdministrator(TableWriter& out, const std::vector<std::string>& companies) {
  out.begin("USR", {"USUARIO", "NOMBRE", "GRUPO", "ESTADO"});
  out.row({"ADMIN", "Administrador del sistema", "ADMN", "A"});
  out.end();
  out.begin("USC", {"USUARIO", "COMPANIA"});
  for (const std::string& company : companies) out.row({"ADMIN", company});
  out.end();
  out.begin("SPR", {"APLICACION", "PROCEDIMIENTO", "DESCRIPCION", "IND_CONTROL"});
  for (const auto& p : kProcedures) out.row({kApplication, p[0], p[1], "0"});
  out.end();
  out.begin("SPU",
            {"APLICACION", "USUARIO", "PROCEDIMIENTO", "A_ADI", "A_MOD", "A_BOR", "A_VERONLY"});
  for (const auto& p : kProcedures) out.row({kApplication, "ADMIN", p[0], 1, 1, 1, 0});
  out.end();
}

// The caller runs createTables() before this and finish() after it. Each helper ends its last
// table before returning, so none is open when the next one starts.
void writeMasterData(TableWriter& out, const Catalog& catalog, const Ledger& ledger) {
  chart(out, catalog);
  dimensions(out, catalog);
  parties(out, catalog);
  vouchersTypes(out, catalog, ledger);
  periods(out, catalog);
  layouts(out, catalog);
  company(out, catalog);
  users(out, catalog);
}

}  // namespace brnx6::demo
