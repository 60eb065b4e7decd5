// The small selectors of the library and its bare frame:
//
//   SlcCPCano  "Selecionar Año": the company's accounting years; answers in GLO.ANO
//   SlcIDF     "Consulta de Reporte": the statement layouts that have indicators; answers in the
//              IFC record
//   SlcCBTN    "Consecutivos del Comprobante": the consecutives of the voucher type in
//              GLO.COMPROBANTE for the year in GLO.ANO (and the month in GLO.MES when the type
//              numbers per month); answers in the CBTN record
//   FrameMCH   an empty frame window for the host
//
// Each runs in the procedure shell with its rights check and per-control rights, and follows the
// selection protocol: a choice gives the response 1, "Salir" 2.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text.h"
#include "windows/form_context.h"

namespace brnx6 {

// A list position, 0-based; kNoRow when the list is empty.
inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

class YearSelector : public FormProcedure {
 public:
  static constexpr std::string_view kProcedure = "Brnx6:SlcCPCano";
  explicit YearSelector(FormContext& ctx) : FormProcedure(ctx, std::string(kProcedure)) {}

  // The years of "?LIST1", in order, and the highlighted one.
  const std::vector<std::string>& years() const { return years_; }
  std::size_t highlighted() const { return highlighted_; }
  void highlight(std::size_t row);

  // "Seleccionar" or a double click: the highlighted year goes into GLO.ANO, response 1.
  void select();
  // "Salir": response 2, GLO.ANO as it was.
  void salir() { cancel(); }

 private:
  std::vector<std::string> rightsControls() const override { return {"?Seleccionar", "?Salir"}; }
  void opening() override;

  std::vector<std::string> years_;
  std::size_t highlighted_ = kNoRow;
};

class DefinitionSelector : public FormProcedure {
 public:
  static constexpr std::string_view kProcedure = "Brnx6:SlcIDF";
  explicit DefinitionSelector(FormContext& ctx) : FormProcedure(ctx, std::string(kProcedure)) {}

  struct Definition {
    std::string INFORME;
    std::string TITULO;
  };
  struct Indicator {
    std::string INDICE;
    std::string DESCRIPCION;
    std::string INFORME;
  };

  // Tab "Reporte": the definitions that have indicator rows of the company, by name.
  const std::vector<Definition>& definitions() const { return definitions_; }
  std::size_t highlighted() const { return highlighted_; }
  void highlight(std::size_t row);

  // Tab "Indice": the company's indicator rows. Highlighting one highlights its definition.
  const std::vector<Indicator>& indicators() const { return indicators_; }
  std::size_t highlightedIndicator() const { return indicator_; }
  void highlightIndicator(std::size_t row);

  // "&Seleccionar": the highlighted definition goes into the IFC record, response 1.
  void select();

 private:
  std::vector<std::string> rightsControls() const override {
    return {"?Select", "?Close", "?Help"};
  }
  void opening() override;

  std::vector<Definition> definitions_;
  std::vector<Indicator> indicators_;
  std::size_t highlighted_ = kNoRow;
  std::size_t indicator_ = kNoRow;
};

class ConsecutiveSelector : public FormProcedure {
 public:
  static constexpr std::string_view kProcedure = "Brnx6:SlcCBTN";
  explicit ConsecutiveSelector(FormContext& ctx) : FormProcedure(ctx, std::string(kProcedure)) {}

  // The columns of the CBTN record that the list shows and the selection leaves.
  static const std::vector<std::string>& columns();

  struct Consecutive {
    std::string DOCUMENTO;
    long long CONSECUTIVO = 0;
    std::string USUARIO;
    Date FECHA = 0;
    std::string ESTADO;
    std::string ANO;
    std::vector<std::string> values;  // every column, in the order of columns()
  };

  // The year value the consecutives are filed under: GLO.ANO, followed by GLO.MES when the
  // voucher type in the CBT record numbers per month.
  std::string yearValue() const;
  // The host's year and month the selector opened on (GLO:ANO, GLO:MES), for its header.
  std::string hostYear() const { return std::string(rtrim(ctx_.state.GLO.ANO.str())); }
  std::string hostMonth() const { return std::string(rtrim(ctx_.state.GLO.MES.str())); }
  // The header: the voucher type, its description and the year.
  const std::string& voucherType() const { return comprobante_; }
  const std::string& description() const { return descripcion_; }

  const std::vector<Consecutive>& rows() const { return rows_; }
  std::size_t highlighted() const { return highlighted_; }
  void highlight(std::size_t row);

  // The base filter, as the list's view is given it.
  std::string baseFilter() const;
  // "Consecutivo :" accepted: the typed consecutive becomes the highlighted row of the full list.
  // False when the type has no such consecutive for the year: the list stays as it was.
  bool takeConsecutivo(std::string_view text);

  // "&Seleccionar": the highlighted consecutive goes into the CBTN record, response 1.
  void select();

 private:
  std::vector<std::string> rightsControls() const override {
    return {"?Select:2", "?LOC:CONSECUTIVO", "?Close", "?Help"};
  }
  void opening() override;
  std::vector<Consecutive> read(const std::string& filter);

  std::string comprobante_;
  std::string descripcion_;
  std::vector<Consecutive> rows_;
  std::size_t highlighted_ = kNoRow;
};

// FrameMCH: the frame "Caption" without controls, under the procedure name "FrameMch".
class FrameWindow : public FormProcedure {
 public:
  static constexpr std::string_view kProcedure = "FrameMch";
  explicit FrameWindow(FormContext& ctx) : FormProcedure(ctx, std::string(kProcedure)) {}
  // The frame's close box.
  void closeFrame() { cancel(); }
};

void SlcCPCano(FormContext& ctx);
void SlcIDF(FormContext& ctx);
void SlcCBTN(FormContext& ctx);
void FrameMCH(FormContext& ctx);

}  // namespace brnx6
