/*
 * Builds the master data of a demo set of books: a chart of accounts, products, voucher types,
 * withholding concepts, third parties and two companies. buildCatalog() fills one Catalog step by
 * step, as later parts lean on earlier ones: products read the locations, and the companies hold
 * positions in the party and product lists rather than copies. Fixed tables supply most of it; the
 * random generator decides the parties and how they are shared out. The lookups turn a code into
 * its position in the finished catalogue and throw std::logic_error when it is not there.
 */
#include "host/demo/catalog.h"

#include <algorithm>
#include <stdexcept>

namespace brnx6::demo {

namespace {

// One row of the chart below. The nature, the income class and the posting level have no field
// here: buildCatalog() derives them from the code, so its length and leading digits carry meaning.
struct ChartRow {
  const char* code;
  const char* name;
  Profile profile = Profile::None;
  // Product group whose sales or cost the account takes, one of the codes G01 to G05 of the
  // catalogue. It stays empty elsewhere, also on the sales returns account 41750501, which has the
  // Sales profile but no group.
  const char* group = "";
};

using P = Profile;

// A chart in the Spanish-language style of five levels: class, group, account, sub-account and
// posting auxiliary (codes of 1, 2, 4, 6 and 8 characters).
constexpr ChartRow kChart[] = {
    {"1", "ACTIVO"},
    {"11", "DISPONIBLE"},
    {"1105", "CAJA"},
    {"110505", "CAJA GENERAL"},
    {"11050501", "Caja general principal"},
    {"110510", "CAJAS MENORES"},
    {"11051001", "Caja menor administración"},
    {"1110", "BANCOS"},
    {"111005", "MONEDA NACIONAL"},
    {"11100501", "Banco Andino cuenta corriente"},
    {"11100502", "Banco del Pacífico cuenta de ahorros"},
    {"13", "DEUDORES"},
    {"1305", "CLIENTES"},
    {"130505", "NACIONALES"},
    {"13050501", "Clientes nacionales", P::Customer},
    {"1330", "ANTICIPOS Y AVANCES"},
    {"133005", "A PROVEEDORES"},
    {"13300501", "Anticipos a proveedores", P::Supplier},
    {"1355", "ANTICIPO DE IMPUESTOS Y CONTRIBUCIONES"},
    {"135515", "RETENCIÓN EN LA FUENTE"},
    {"13551501", "Retención en la fuente a favor", P::Customer},
    {"135517", "IMPUESTO A LAS VENTAS RETENIDO"},
    {"13551701", "IVA retenido a favor", P::Customer},
    {"14", "INVENTARIOS"},
    {"1435", "MERCANCÍAS NO FABRICADAS POR LA EMPRESA"},
    {"143505", "MERCANCÍAS EN EXISTENCIA"},
    {"14350501", "Mercancías en existencia", P::Inventory},
    {"1455", "MATERIALES, REPUESTOS Y ACCESORIOS"},
    {"145505", "MATERIALES"},
    {"14550501", "Materiales de suministro", P::Supply},
    {"15", "PROPIEDADES, PLANTA Y EQUIPO"},
    {"1524", "EQUIPO DE OFICINA"},
    {"152405", "MUEBLES Y ENSERES"},
    {"15240501", "Muebles y enseres", P::Asset},
    {"1528", "EQUIPO DE COMPUTACIÓN Y COMUNICACIÓN"},
    {"152805", "EQUIPOS DE PROCESAMIENTO DE DATOS"},
    {"15280501", "Equipos de cómputo", P::Asset},
    {"1592", "DEPRECIACIÓN ACUMULADA"},
    {"159215", "EQUIPO DE OFICINA"},
    {"15921501", "Depreciación acumulada equipo de oficina", P::Asset},
    {"159220", "EQUIPO DE COMPUTACIÓN Y COMUNICACIÓN"},
    {"15922001", "Depreciación acumulada equipo de cómputo", P::Asset},
    {"2", "PASIVO"},
    {"21", "OBLIGACIONES FINANCIERAS"},
    {"2105", "BANCOS NACIONALES"},
    {"210510", "PAGARÉS"},
    {"21051001", "Pagarés Banco Andino"},
    {"22", "PROVEEDORES"},
    {"2205", "NACIONALES"},
    {"220505", "PROVEEDORES NACIONALES"},
    {"22050501", "Proveedores nacionales", P::Supplier},
    {"23", "CUENTAS POR PAGAR"},
    {"2335", "COSTOS Y GASTOS POR PAGAR"},
    {"233525", "ARRENDAMIENTOS"},
    {"23352501", "Arrendamientos por pagar", P::Supplier},
    {"233550", "SERVICIOS PÚBLICOS"},
    {"23355001", "Servicios públicos por pagar", P::Supplier},
    {"2365", "RETENCIÓN EN LA FUENTE"},
    {"236505", "SALARIOS Y PAGOS LABORALES"},
    {"23650501", "Retención en la fuente salarios"},
    {"236515", "HONORARIOS"},
    {"23651501", "Retención en la fuente honorarios", P::Withholding},
    {"236525", "SERVICIOS"},
    {"23652501", "Retención en la fuente servicios", P::Withholding},
    {"236530", "ARRENDAMIENTOS"},
    {"23653001", "Retención en la fuente arrendamientos", P::Withholding},
    {"236540", "COMPRAS"},
    {"23654001", "Retención en la fuente compras", P::Withholding},
    {"2368", "IMPUESTO DE INDUSTRIA Y COMERCIO RETENIDO"},
    {"236805", "RETENCIÓN DE INDUSTRIA Y COMERCIO"},
    {"23680501", "Retención de industria y comercio", P::Withholding},
    {"2370", "RETENCIONES Y APORTES DE NÓMINA"},
    {"237005", "APORTES A SEGURIDAD SOCIAL"},
    {"23700501", "Aportes a salud y pensión por pagar"},
    {"24", "IMPUESTOS, GRAVÁMENES Y TASAS"},
    {"2404", "DE RENTA Y COMPLEMENTARIOS"},
    {"240405", "VIGENCIA FISCAL CORRIENTE"},
    {"24040501", "Impuesto de renta por pagar"},
    {"2408", "IMPUESTO SOBRE LAS VENTAS POR PAGAR"},
    {"240805", "IVA GENERADO"},
    {"24080501", "IVA generado 19 %"},
    {"240810", "IVA DESCONTABLE"},
    {"24081001", "IVA descontable 19 %"},
    {"25", "OBLIGACIONES LABORALES"},
    {"2505", "SALARIOS POR PAGAR"},
    {"250505", "SALARIOS"},
    {"25050501", "Salarios por pagar"},
    {"2510", "CESANTÍAS CONSOLIDADAS"},
    {"251005", "CESANTÍAS"},
    {"25100501", "Cesantías consolidadas"},
    {"3", "PATRIMONIO"},
    {"31", "CAPITAL SOCIAL"},
    {"3105", "CAPITAL SUSCRITO Y PAGADO"},
    {"310505", "CAPITAL AUTORIZADO"},
    {"31050501", "Capital autorizado"},
    {"33", "RESERVAS"},
    {"3305", "RESERVAS OBLIGATORIAS"},
    {"330505", "RESERVA LEGAL"},
    {"33050501", "Reserva legal"},
    {"36", "RESULTADOS DEL EJERCICIO"},
    {"3605", "UTILIDAD DEL EJERCICIO"},
    {"360505", "UTILIDAD DEL EJERCICIO"},
    {"36050501", "Utilidad del ejercicio"},
    {"3610", "PÉRDIDA DEL EJERCICIO"},
    {"361005", "PÉRDIDA DEL EJERCICIO"},
    {"36100501", "Pérdida del ejercicio"},
    {"37", "RESULTADOS DE EJERCICIOS ANTERIORES"},
    {"3705", "UTILIDADES ACUMULADAS"},
    {"370505", "UTILIDADES ACUMULADAS"},
    {"37050501", "Utilidades acumuladas"},
    {"4", "INGRESOS"},
    {"41", "OPERACIONALES"},
    {"4135", "COMERCIO AL POR MAYOR Y AL POR MENOR"},
    {"413505", "VENTA DE ELECTRODOMÉSTICOS"},
    {"41350501", "Venta de electrodomésticos", P::Sales, "G01"},
    {"413510", "VENTA DE EQUIPOS DE TECNOLOGÍA"},
    {"41351001", "Venta de equipos de tecnología", P::Sales, "G02"},
    {"413515", "VENTA DE ARTÍCULOS PARA EL HOGAR"},
    {"41351501", "Venta de artículos para el hogar", P::Sales, "G03"},
    {"413520", "VENTA DE ARTÍCULOS DE OFICINA"},
    {"41352001", "Venta de artículos de oficina", P::Sales, "G04"},
    {"413525", "SERVICIOS DE INSTALACIÓN Y MANTENIMIENTO"},
    {"41352501", "Servicios de instalación y mantenimiento", P::Sales, "G05"},
    {"4175", "DEVOLUCIONES EN VENTAS"},
    {"417505", "DEVOLUCIONES EN VENTAS"},
    {"41750501", "Devoluciones en ventas", P::Sales},
    {"42", "NO OPERACIONALES"},
    {"4210", "FINANCIEROS"},
    {"421005", "INTERESES"},
    {"42100501", "Intereses bancarios"},
    {"4250", "RECUPERACIONES"},
    {"425050", "REINTEGRO DE OTROS COSTOS Y GASTOS"},
    {"42505001", "Reintegro de costos y gastos", P::Expense},
    {"5", "GASTOS"},
    {"51", "OPERACIONALES DE ADMINISTRACIÓN"},
    {"5105", "GASTOS DE PERSONAL"},
    {"510506", "SUELDOS"},
    {"51050601", "Sueldos administración", P::Expense},
    {"510527", "AUXILIO DE TRANSPORTE"},
    {"51052701", "Auxilio de transporte administración", P::Expense},
    {"510530", "CESANTÍAS"},
    {"51053001", "Cesantías administración", P::Expense},
    {"510568", "APORTES A SEGURIDAD SOCIAL"},
    {"51056801", "Aportes a seguridad social administración", P::Expense},
    {"5110", "HONORARIOS"},
    {"511025", "ASESORÍA JURÍDICA"},
    {"51102501", "Asesoría jurídica", P::ExpenseParty},
    {"511030", "ASESORÍA FINANCIERA"},
    {"51103001", "Asesoría financiera y revisoría fiscal", P::ExpenseParty},
    {"5115", "IMPUESTOS"},
    {"511505", "INDUSTRIA Y COMERCIO"},
    {"51150501", "Impuesto de industria y comercio", P::Expense},
    {"5120", "ARRENDAMIENTOS"},
    {"512010", "CONSTRUCCIONES Y EDIFICACIONES"},
    {"51201001", "Arrendamiento de locales y oficinas", P::ExpenseParty},
    {"5135", "SERVICIOS"},
    {"513525", "ACUEDUCTO Y ALCANTARILLADO"},
    {"51352501", "Acueducto y alcantarillado", P::Expense},
    {"513530", "ENERGÍA ELÉCTRICA"},
    {"51353001", "Energía eléctrica", P::Expense},
    {"513535", "TELÉFONO"},
    {"51353501", "Teléfono e internet", P::Expense},
    {"513550", "TRANSPORTE, FLETES Y ACARREOS"},
    {"51355001", "Transporte, fletes y acarreos", P::Expense},
    {"5160", "DEPRECIACIONES"},
    {"516015", "EQUIPO DE OFICINA"},
    {"51601501", "Depreciación equipo de oficina", P::Asset},
    {"516020", "EQUIPO DE COMPUTACIÓN Y COMUNICACIÓN"},
    {"51602001", "Depreciación equipo de cómputo", P::Asset},
    {"5195", "DIVERSOS"},
    {"519530", "ÚTILES, PAPELERÍA Y FOTOCOPIAS"},
    {"51953001", "Útiles, papelería y fotocopias", P::Expense},
    {"52", "OPERACIONALES DE VENTAS"},
    {"5205", "GASTOS DE PERSONAL"},
    {"520506", "SUELDOS"},
    {"52050601", "Sueldos ventas", P::Expense},
    {"520518", "COMISIONES"},
    {"52051801", "Comisiones de ventas", P::Expense},
    {"5235", "SERVICIOS"},
    {"523550", "TRANSPORTE, FLETES Y ACARREOS"},
    {"52355001", "Fletes de despacho", P::Expense},
    {"523560", "PUBLICIDAD, PROPAGANDA Y PROMOCIÓN"},
    {"52356001", "Publicidad y promoción", P::ExpenseParty},
    {"53", "NO OPERACIONALES"},
    {"5305", "FINANCIEROS"},
    {"530505", "GASTOS BANCARIOS"},
    {"53050501", "Gastos bancarios"},
    {"530520", "INTERESES"},
    {"53052001", "Intereses de obligaciones financieras"},
    {"54", "IMPUESTO DE RENTA Y COMPLEMENTARIOS"},
    {"5405", "IMPUESTO DE RENTA Y COMPLEMENTARIOS"},
    {"540505", "IMPUESTO DE RENTA Y COMPLEMENTARIOS"},
    {"54050501", "Provisión impuesto de renta"},
    {"6", "COSTOS DE VENTAS"},
    {"61", "COSTO DE VENTAS Y DE PRESTACIÓN DE SERVICIOS"},
    {"6135", "COMERCIO AL POR MAYOR Y AL POR MENOR"},
    {"613505", "COSTO DE ELECTRODOMÉSTICOS"},
    {"61350501", "Costo de electrodomésticos vendidos", P::Cost, "G01"},
    {"613510", "COSTO DE EQUIPOS DE TECNOLOGÍA"},
    {"61351001", "Costo de equipos de tecnología vendidos", P::Cost, "G02"},
    {"613515", "COSTO DE ARTÍCULOS PARA EL HOGAR"},
    {"61351501", "Costo de artículos para el hogar vendidos", P::Cost, "G03"},
    {"613520", "COSTO DE ARTÍCULOS DE OFICINA"},
    {"61352001", "Costo de artículos de oficina vendidos", P::Cost, "G04"},
    {"613525", "COSTO DE SERVICIOS DE INSTALACIÓN"},
    {"61352501", "Costo de servicios de instalación prestados", P::Cost, "G05"},
};

// Class codes of the income and expense accounts.
std::string pygOf(std::string_view code) {
  // The code must not be empty, as its first character picks the class. Two digits then split off
  // the non-operating groups: 41350501 gives IN, 42100501 and 53050501 give OT, and 54050501 stays
  // with GA. In class 6 just the one-character class account gets CT and everything under it CM.
  // Classes 1 to 3 give an empty string.
  switch (code[0]) {
    case '4':
      return code.substr(0, 2) == "42" ? "OT" : "IN";
    case '5':
      return code.substr(0, 2) == "53" ? "OT" : "GA";
    case '6':
      return code.size() == 1 ? "CT" : "CM";
    default:
      return "";
  }
}

bool debitNatureOf(std::string_view code) {
  // The contra accounts come first because they go against their class: accumulated depreciation
  // (1592) gives false although class 1 is debit, and sales returns (4175) gives true although
  // class 4 is credit. The test on the first digit tells the two apart.
  if (code.substr(0, 4) == "1592" || code.substr(0, 4) == "4175") return code[0] != '1';
  // Deductible VAT sits under the liabilities but has a debit nature; its neighbour 240805 falls
  // through to the last line and gives false. The parent 2408 is shorter than six characters, so
  // it does not match and stays credit.
  if (code.substr(0, 6) == "240810") return true;
  return code[0] == '1' || code[0] == '5' || code[0] == '6';
}

const char* kFirstNames[] = {"Andrés",    "Camila",   "Juan Pablo", "Valentina", "Santiago",
                             "Daniela",   "Carlos",   "Mariana",    "Felipe",    "Laura",
                             "Alejandro", "Natalia",  "Jorge",      "Paula",     "Ricardo",
                             "Catalina",  "Mauricio", "Diana",      "Sebastián", "Juliana"};
const char* kSurnames[] = {"Gómez",   "Rodríguez", "Martínez", "López",   "García",   "Hernández",
                           "Ramírez", "Torres",    "Castro",   "Vargas",  "Rojas",    "Moreno",
                           "Jiménez", "Ortiz",     "Quintero", "Salazar", "Cárdenas", "Restrepo",
                           "Ospina",  "Arango",    "Mejía",    "Zapata",  "Peña",     "Muñoz"};
// Start, name and ending are drawn independently: 15 x 20 x 4 gives 1200 possible firm names, so
// two firms can carry the same name under different ids.
const char* kFirmStarts[] = {"Distribuidora",  "Comercializadora", "Inversiones", "Almacenes",
                             "Suministros",    "Importadora",      "Servicios",   "Grupo",
                             "Ferretería",     "Papelería",        "Tecnología",  "Soluciones",
                             "Construcciones", "Transportes",      "Droguería"};
const char* kFirmNames[] = {"del Norte",  "Santa Fe",   "La Esperanza", "El Dorado",
                            "San Jorge",  "Los Andes",  "del Valle",    "Central",
                            "La Sabana",  "del Caribe", "Continental",  "Nacional",
                            "La Montaña", "El Roble",   "Horizonte",    "Bolívar",
                            "Antioquia",  "Pacífico",   "Los Alpes",    "La Candelaria"};
const char* kFirmEnds[] = {"S.A.S.", "Ltda.", "S.A.", "y Cía. S.A.S."};
const char* kCities[] = {"Bogotá",    "Medellín",    "Cali",    "Barranquilla",
                         "Cartagena", "Bucaramanga", "Pereira", "Manizales"};

// N comes from the array itself, so a name added to a list joins the draw with no other change. A
// plain pointer does not bind to this reference, which keeps out lists of unknown length.
template <std::size_t N>
const char* pick(Prng& random, const char* (&list)[N]) {
  return list[random.below(N)];
}

}  // namespace

std::string cut(std::string_view text, std::size_t width) {
  std::size_t chars = 0, at = 0;
  while (at < text.size() && chars < width) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    // The lead byte tells the length of a UTF-8 character, so an accented letter is not split.
    // With width 3, "Peña" moves at through 1, 2 and 4, as ñ takes two bytes, and gives "Peñ".
    at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  // at can pass the end when the text stops in the middle of a character, hence the limit. Text
  // shorter than the width comes back whole.
  return std::string(text.substr(0, std::min(at, text.size())));
}

int Catalog::account(std::string_view code) const {
  // Binary search, which works only while accounts is sorted by code, as buildCatalog() leaves it.
  // lower_bound gives the first code not less than the one asked for, so the code must still be
  // compared: asking for 1106 lands on 1110.
  auto it = std::lower_bound(accounts.begin(), accounts.end(), code,
                             [](const Account& a, std::string_view c) { return a.code < c; });
  if (it == accounts.end() || it->code != code) {
    throw std::logic_error("no account " + std::string(code) + " in the demo chart");
  }
  return static_cast<int>(it - accounts.begin());
}

int Catalog::retentionIndex(std::string_view code) const {
  for (std::size_t i = 0; i < concepts.size(); ++i) {
    if (concepts[i].code == code) return static_cast<int>(i);
  }
  throw std::logic_error("no withholding concept " + std::string(code));
}

int Catalog::voucherType(std::string_view code) const {
  // A scan from the front, as the types are in table order and not sorted by code; the same goes
  // for the concepts above. The result is a position in that table, so moving a row changes what
  // an index already handed out means.
  for (std::size_t i = 0; i < voucherTypes.size(); ++i) {
    if (voucherTypes[i].code == code) return static_cast<int>(i);
  }
  throw std::logic_error("no voucher type " + std::string(code));
}

// lines affects only the number of parties; accounts, products and the two companies do not grow
// with it. The parties and the shuffle draw from the same generator, so adding or moving a draw
// can change everything drawn after it.
Catalog buildCatalog(Prng& random, long lines) {
  Catalog c;
  for (const ChartRow& row : kChart) {
    Account a;
    a.code = row.code;
    a.name = row.name;
    a.detail = a.code.size() == 8;
    a.debitNature = debitNatureOf(a.code);
    a.pyg = pygOf(a.code);
    a.profile = row.profile;
    a.group = row.group;
    c.accounts.push_back(std::move(a));
  }
  // account() searches in this order. Codes compare as text, not as numbers, so each parent stands
  // ahead of its own branch: 1, 11, 1105, 110505, 11050501.
  std::sort(c.accounts.begin(), c.accounts.end(),
            [](const Account& x, const Account& y) { return x.code < y.code; });

  c.locations = {{"BOD-PPAL", "Bodega principal"},
                 {"BOD-NORTE", "Bodega norte"},
                 {"BOD-SUR", "Bodega sur"},
                 {"VITRINA", "Vitrina de exhibición"}};
  // These codes tie several tables together: the sales and cost rows of the chart, the first three
  // characters of the subgroups and the groupsSold of each company use them, so a renamed group
  // must change in all of them.
  c.groups = {{"G01", "Electrodomésticos"},
              {"G02", "Tecnología"},
              {"G03", "Hogar"},
              {"G04", "Oficina"},
              {"G05", "Servicios técnicos"}};
  c.subgroups = {{"G01-01", "Refrigeración"}, {"G01-02", "Lavado y secado"},
                 {"G02-01", "Computadores"},  {"G02-02", "Telefonía"},
                 {"G03-01", "Muebles"},       {"G03-02", "Cocina"},
                 {"G04-01", "Papelería"},     {"G04-02", "Mobiliario de oficina"},
                 {"G05-01", "Mantenimiento"}, {"G05-02", "Instalación"}};
  c.sections = {{"S01", "Sección línea blanca"},
                {"S02", "Sección tecnología"},
                {"S03", "Sección hogar y oficina"},
                {"S04", "Sección servicios"}};

  // Products: a few per subgroup, each with its list price.
  struct Base {
    const char* subgroup;
    const char* name;
    std::int64_t price;  // whole pesos
  };
  constexpr Base kProducts[] = {
      {"G01-01", "Nevera no frost 300 L", 2890000},
      {"G01-01", "Congelador horizontal 200 L", 1750000},
      {"G01-02", "Lavadora carga superior 18 kg", 1990000},
      {"G01-02", "Secadora a gas 20 kg", 2450000},
      {"G02-01", "Computador portátil 14 pulgadas", 2690000},
      {"G02-01", "Computador de escritorio", 2150000},
      {"G02-02", "Teléfono inteligente gama media", 1190000},
      {"G02-02", "Tableta de 10 pulgadas", 890000},
      {"G03-01", "Sofá de tres puestos", 1650000},
      {"G03-01", "Comedor de seis puestos", 2350000},
      {"G03-02", "Estufa de cuatro puestos", 990000},
      {"G03-02", "Horno microondas 1,1 pies", 420000},
      {"G04-01", "Resma de papel carta", 21000},
      {"G04-01", "Caja de bolígrafos x 12", 14500},
      {"G04-02", "Silla ergonómica de oficina", 560000},
      {"G04-02", "Escritorio en L", 780000},
      {"G05-01", "Mantenimiento preventivo de equipos", 180000},
      {"G05-01", "Mantenimiento correctivo de equipos", 320000},
      {"G05-02", "Instalación de aire acondicionado", 450000},
      {"G05-02", "Instalación de red de datos por punto", 95000},
  };
  int serial = 0;
  // Two passes over the 20 base products make 40: PR1001 to PR1020 under the plain names, then
  // PR1021 to PR1040 as "referencia B".
  for (int variant = 0; variant < 2; ++variant) {
    for (const Base& base : kProducts) {
      Product p;
      p.code = "PR" + std::to_string(1001 + serial++);
      p.name = variant == 0 ? std::string(base.name) : std::string(base.name) + " referencia B";
      p.subgroup = base.subgroup;
      // Relies on group codes of three characters: "G03-02" gives G03. Groups G03 and G04 have no
      // test of their own below, so both fall through to section S03.
      p.group = p.subgroup.substr(0, 3);
      p.section = p.group == "G01"   ? "S01"
                  : p.group == "G02" ? "S02"
                  : p.group == "G05" ? "S04"
                                     : "S03";
      // serial has already moved on where the code was built, so PR1001 gets index 1 (BOD-NORTE),
      // PR1002 index 2 (BOD-SUR) and PR1003 index 0 (BOD-PPAL). The remainder stays under 3, so no
      // product is placed in VITRINA.
      p.location = c.locations[serial % 3].code;
      // Turns whole pesos into hundredths and makes the second reference 15 % dearer in the same
      // step, without fractions: 21000 becomes 2100000 or 2415000.
      p.price = base.price * (variant == 0 ? 100 : 115);
      c.products.push_back(std::move(p));
    }
  }

  c.voucherTypes = {
      {"SI", "Saldos iniciales", "", 4, false},
      {"FV", "Factura de venta", "FE", 6, false},
      {"CI", "Recibo de caja", "", 6, false},
      {"FC", "Factura de compra", "", 6, false},
      {"CE", "Comprobante de egreso", "", 6, false},
      {"NM", "Nómina", "", 4, true},
      {"NC", "Nota de contabilidad", "", 6, false},
      {"SU", "Entrada de suministros por convenio", "", 6, false},
      {"CC", "Comprobante de cierre", "", 4, false},
  };
  // The number after the name is the rate in thousandths of one percent: 2500 is 2,5 % and 966 is
  // 0,966 %. The last field must name an account of the chart, or account() throws when asked for
  // it. Two concepts may share one, as RH10 and RH11 do with 23651501.
  c.concepts = {
      {"RC25", "Retención compras generales 2,5 %", 2500, 127100000, "23654001"},
      {"RS04", "Retención servicios generales 4 %", 4000, 19900000, "23652501"},
      {"RH10", "Retención honorarios 10 %", 10000, 0, "23651501"},
      {"RH11", "Retención honorarios 11 %", 11000, 0, "23651501"},
      {"RA35", "Retención arrendamientos 3,5 %", 3500, 127100000, "23653001"},
      {"RL02", "Retención salarios 2 %", 2000, 0, "23650501"},
      {"RI97", "Retención de industria y comercio 0,966 %", 966, 0, "23680501"},
      {"RV25", "Retención a favor por ventas 2,5 %", 2500, 127100000, "13551501"},
      {"RV15", "Retención de IVA a favor 15 %", 15000, 0, "13551701"},
  };

  // Third parties: firms and persons with tax numbers; their number grows with the company.
  const auto clampLong = [](long v, long lo, long hi) { return std::max(lo, std::min(hi, v)); };
  // With 100000 lines this gives 250 customers and 40 suppliers, 302 parties in all. The lower
  // limits apply under 10000 and 30000 lines, the upper ones from 600000 and 750000.
  const int customers = static_cast<int>(clampLong(lines / 400, 25, 1500));
  const int suppliers = static_cast<int>(clampLong(lines / 2500, 12, 300));
  // Landlords and advisers take ten of the extra twelve, three and three for the first company and
  // two and two for the second, which leaves two spare for duplicates dropped further down.
  const int total = customers + suppliers + 12;
  for (int i = 0; i < total; ++i) {
    Party p;
    p.person = random.chance(300);
    if (p.person) {
      // Eight digits for a person, from 79000000 to 98999999, against nine for a firm. With the
      // digit added below they become nine and ten, so a person and a firm cannot share an id.
      p.id = std::to_string(79000000 + random.below(20000000));
      p.name = std::string(pick(random, kFirstNames)) + " " + pick(random, kSurnames) + " " +
               pick(random, kSurnames);
    } else {
      p.id = std::to_string(800000000 + random.below(200000000));
      p.name = std::string(pick(random, kFirmStarts)) + " " + pick(random, kFirmNames) + " " +
               pick(random, kFirmEnds);
    }
    p.id += std::to_string(i % 10);  // the last digit keeps the tax numbers apart
    p.city = pick(random, kCities);
    c.parties.push_back(std::move(p));
  }
  // Positions ten apart get the same last digit, so parties 7 and 17 could still draw equal ids.
  // unique() compares neighbours only, hence the sort before it. After the erase the positions in
  // parties are final, as the companies store them.
  std::sort(c.parties.begin(), c.parties.end(),
            [](const Party& x, const Party& y) { return x.id < y.id; });
  c.parties.erase(std::unique(c.parties.begin(), c.parties.end(),
                              [](const Party& x, const Party& y) { return x.id == y.id; }),
                  c.parties.end());

  Company one;
  one.code = "01";
  one.name = "Comercializadora Andina S.A.S.";
  one.nit = "900456789-1";
  one.city = "Bogotá";
  one.address = "Carrera 15 # 93-47";
  one.phone = "601 6230000";
  one.share = 80;
  one.branches = {{"BOG", "Bogotá"}, {"MED", "Medellín"}, {"CAL", "Cali"}};
  one.areas = {{"ADM", "Administrativa"},
               {"COM", "Comercial"},
               {"OPE", "Operaciones"},
               {"TEC", "Tecnología"}};
  one.depts = {{"GER", "Gerencia"},           {"CON", "Contabilidad"}, {"TES", "Tesorería"},
               {"RHH", "Recursos humanos"},   {"VEN", "Ventas"},       {"MER", "Mercadeo"},
               {"BOD", "Bodega y despachos"}, {"SIS", "Sistemas"}};
  // Each centre names an area, a department and a branch by code, and those codes have to be in
  // the lists just above. The flag that ends the row is true for the three sales centres.
  one.centres = {{"1010", "Gerencia general", "ADM", "GER", "BOG", false},
                 {"1020", "Contabilidad y finanzas", "ADM", "CON", "BOG", false},
                 {"1030", "Talento humano", "ADM", "RHH", "BOG", false},
                 {"2010", "Ventas Bogotá", "COM", "VEN", "BOG", true},
                 {"2020", "Ventas Medellín", "COM", "VEN", "MED", true},
                 {"2030", "Ventas Cali", "COM", "VEN", "CAL", true},
                 {"2040", "Mercadeo", "COM", "MER", "BOG", false},
                 {"3010", "Logística y bodega", "OPE", "BOD", "BOG", false},
                 {"4010", "Sistemas", "TEC", "SIS", "BOG", false}};
  one.projects = {{"P001", "Apertura tienda Cali"},
                  {"P002", "Renovación del sistema contable"},
                  {"P003", "Temporada de fin de año"},
                  {"P004", "Expansión a la costa"}};
  // Decides which products the company gets at the end of this function. G05 is left to the second
  // company, while G02 is sold by both.
  one.groupsSold = {"G01", "G02", "G03", "G04"};
  one.agreements = {{"CV-ANDINA-01", "Convenio de suministros de oficina"},
                    {"CV-ANDINA-02", "Convenio de repuestos de bodega"}};

  Company two;
  two.code = "02";
  two.name = "Servicios Técnicos del Caribe S.A.S.";
  two.nit = "901234567-8";
  two.city = "Barranquilla";
  two.address = "Calle 77 # 59-35";
  two.phone = "605 3850000";
  two.share = 20;
  two.branches = {{"BAQ", "Barranquilla"}, {"CTG", "Cartagena"}};
  two.areas = {{"ADM", "Administrativa"}, {"SER", "Servicios"}, {"COM", "Comercial"}};
  two.depts = {{"GER", "Gerencia"}, {"CON", "Contabilidad"}, {"TEC", "Técnico"}, {"VEN", "Ventas"}};
  two.centres = {{"100", "Administración", "ADM", "GER", "BAQ", false},
                 {"110", "Contabilidad", "ADM", "CON", "BAQ", false},
                 {"200", "Servicios técnicos Barranquilla", "SER", "TEC", "BAQ", true},
                 {"210", "Servicios técnicos Cartagena", "SER", "TEC", "CTG", true},
                 {"300", "Comercial", "COM", "VEN", "BAQ", true}};
  two.projects = {{"Q001", "Mantenimiento portuario"}, {"Q002", "Contrato clínica del Caribe"}};
  two.groupsSold = {"G05", "G02"};
  two.agreements = {{"CV-CARIBE-01", "Convenio de materiales técnicos"}};

  // Customers and suppliers: the second company shares a few parties with the first.
  const int n = static_cast<int>(c.parties.size());
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  // Fisher-Yates shuffle of the positions: from the last slot down, each swaps with a random slot
  // at or before it, hence the + 1. The parties themselves stay sorted by id; without the shuffle,
  // the slices taken below would follow that order and give the first company's customers the
  // lowest ids.
  for (int i = n - 1; i > 0; --i) {
    std::swap(order[static_cast<std::size_t>(i)],
              order[static_cast<std::size_t>(random.below(static_cast<std::uint64_t>(i) + 1))]);
  }
  int at = 0;
  // Hands out the next count positions and moves at on, so successive calls never share a party.
  // When the order runs out it returns a shorter list rather than failing, which touches the last
  // calls first.
  const auto take = [&](int count) {
    std::vector<int> out;
    for (int i = 0; i < count && at < n; ++i) out.push_back(order[static_cast<std::size_t>(at++)]);
    return out;
  };
  // The first company gets a rounded-down share and the second the rest by subtraction, so
  // rounding loses nobody: 250 customers split into 200 and 50, and 40 suppliers into 26 and 14.
  one.customers = take(customers * 4 / 5);
  one.suppliers = take(suppliers * 2 / 3);
  one.landlords = take(3);
  one.advisers = take(3);
  two.customers = take(customers - customers * 4 / 5);
  two.suppliers = take(suppliers - suppliers * 2 / 3);
  two.landlords = take(2);
  two.advisers = take(2);
  // Shared customers are added after the slices are taken, since take() by itself keeps the two
  // companies apart. They stay in the first company's list too, and the size test covers a list of
  // fewer than three.
  for (int i = 0; i < 3 && i < static_cast<int>(one.customers.size()); ++i) {
    two.customers.push_back(one.customers[static_cast<std::size_t>(i)]);
  }
  // front() needs a supplier in the list; with the minimum of 12 suppliers the first company
  // already asks for 8.
  two.suppliers.push_back(one.suppliers.front());

  for (int i = 0; i < static_cast<int>(c.products.size()); ++i) {
    const Product& p = c.products[static_cast<std::size_t>(i)];
    // Goes through pointers so that the product lists of one and two themselves grow, not those of
    // copies. What is stored is the position i, so the product list must not be reordered later.
    // The first company ends with 32 products and the second with 16, the eight of G02 being in
    // both.
    for (Company* company : {&one, &two}) {
      if (std::find(company->groupsSold.begin(), company->groupsSold.end(), p.group) !=
          company->groupsSold.end()) {
        company->products.push_back(i);
      }
    }
  }
  // Both companies are moved from here, so whatever fills one or two must come before this line.
  c.companies = {std::move(one), std::move(two)};
  return c;
}

}  // namespace brnx6::demo
