// The stock card: its grid and totals, the kept row and F3.
#include "stockview/frmkardex.h"

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/mask.h"
#include "stockview/consultas.h"
#include "stockview/kardex_records.h"

namespace teskal::stockview {

using namespace forms;

namespace {

// Positions here are a contract. MOSTRAR_MOVIMIENTOS fills cells by index 0 to 15, seleccion reads
// the kept ids back from 10, 11, 12 and 14, and the headers of 8 and 9 are rewritten for the kind
// of product. Moving a column means changing those places too.
constexpr GridColumn kColumnas[] = {
    {"Tipo Comp.", 960, "", false, Align::Left},
    {"Número", 1230, "", false, Align::Right},
    {"Fecha", 960, "Short Date", false, Align::Center},
    {"Tercero / Bodega que Genera", 2505, "", false, Align::Left},
    {"Cantidad", 960, "#,##0.000", false, Align::Right},
    {"Costo Uni", 1140, "#,##0.00", false, Align::Right},
    {"Costo Total", 1140, "#,##0.00", false, Align::Right},
    {"Saldo", 1290, "#,##0.000", false, Align::Right},
    {"Lote", 2205, "", false, Align::Left},
    {"Vence", 2205, "", false, Align::Left},
    {"Id Det", 960, "", true, Align::General},
    {"Id Lot", 960, "", true, Align::General},
    {"Id Ser", 960, "", true, Align::General},
    {"Concepto - Comentarios", 4995, "", false, Align::General},
    {"ID Cab", 960, "", true, Align::General},
    {"SISER", 960, "", true, Align::General},
};

}  // namespace

// disenar runs first because the handlers below name controls it creates.
FrmKardex::FrmKardex() : Form("FrmKardex") {
  disenar();
  on(Event::Opened, &FrmKardex::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("VSFlexkd", Event::RowColChange, &FrmKardex::seleccion);
  // Cancelling each edit as it starts leaves the grid read-only, so the cells the ids are read
  // from change only through a fill.
  on("VSFlexkd", Event::BeforeEdit, [](EventArgs& e) { e.cancel = true; });
  on("txtf3", Event::Click, &FrmKardex::editar);
}

void FrmKardex::disenar() {
  setCaption("Tarjeta Kárdex del Producto");
  setIcon("ICO-INV");
  setSize(1000, 560);
  add<Label>("LblProd", {10, 12, 70, 17}).setCaption("Producto");
  add<Label>("TxtCodProd", {85, 12, 160, 17});
  add<Label>("TxtNomProd", {250, 12, 600, 17});
  int x = 10;
  for (const auto& [lbl, caption, txt] : {std::tuple{"LblCanti", "Saldo", "TxtCanti"},
                                          {"LblCostoT", "Costo Total", "TxtCostoT"},
                                          {"LblCostoP", "Costo Promedio", "TxtCostoP"}}) {
    add<Label>(lbl, {x, 40, 95, 17}).setCaption(caption);
    add<Label>(txt, {x + 100, 40, 170, 17}).setAlignment(Align::Right);
    x += 290;
  }
  add<Label>("LblSeries", {10, 70, 600, 17})
      .setCaption("Movimientos del producto en el año - Tarjeta de Kárdex");
  auto& g = add<Grid>("VSFlexkd", {10, 90, 980, 460});
  g.setToolTip("<F3> Crear/Modificar Serie");
  g.setRows(1);
  g.setFixedCols(0);
  setColumns(g, kColumnas);
  // Centres the header cells except 10 to 13, which keep the alignment setColumns gave them.
  for (int c = 0; c < g.cols(); ++c)
    if (c < 10 || c > 13) g.setCellAlignment(0, c, Align::Center);
  auto& f3 = add<CommandButton>("txtf3", {900, 8, 60, 24});
  f3.setCaption("f3");
  // The key goes through the button's Click, so F3 and a mouse click both end in editar.
  f3.setShortcutKey(vk::kF3);
}

// Flags and ids are cleared before connecting, so F3 on a card that could not load finds both
// flags at zero and opens nothing.
void FrmKardex::abrir() {
  siser_ = silote_ = 0;
  idCab_ = idDet_ = idLot_ = idSer_ = 0;
  label("TxtCodProd").setCaption(lkKardex().producto.str());
  label("TxtNomProd").setCaption(lkKardex().nombre.str());
  // Stops seleccion from keeping ids while rows are being replaced; only a fill that reaches its
  // end lifts it.
  cargando_ = true;
  // Without its connection the card stays open and empty, still loading.
  if (!common::abrirConexion(*this, conexion_, paso_.c_str(), false)) return;
  MOSTRAR_MOVIMIENTOS();
}

// A fill that fails is reported and ends there: the rows read before it are
// shown, the totals are not, and the row selection stays off until a later
// fill ends.
void FrmKardex::MOSTRAR_MOVIMIENTOS() {
  auto& g = grid("VSFlexkd");
  g.setRows(1);
  g.setFixedCols(0);
  const auto& k = lkKardex();
  // Declared outside the try and filled by reference, so the rows read before an exception survive
  // it; the overload that returns a Kardex would lose them.
  Kardex card;
  bool fallo = false;
  try {
    leerKardex(conexion_, static_cast<long long>(linkageEmpresa().codigo.value()),
               static_cast<int>(k.bodega.value()), k.producto.trimmed(),
               static_cast<int>(k.ano.value()), paso_, card);
  } catch (const data::DbError& e) {
    common::reportDbError(paso_, e);
    fallo = true;
  }
  // The flags come from the rows read, so an empty result says nothing about them and a refill
  // without rows keeps the earlier ones.
  if (!card.filas.empty()) {
    siser_ = card.siser;
    silote_ = card.silote;
  }
  // Lot goes first: a product with both flags shows Lote and Vence, though editar opens the serial
  // form for it. With neither flag the headers stay as they were.
  if (silote_) {
    g.setHeader(8, "Lote");
    g.setHeader(9, "Vence");
  } else if (siser_) {
    g.setHeader(8, "Serie");
    g.setHeader(9, "Motor");
  }
  // One more than the movements, for the header in row 0: six movements give seven rows.
  g.setRows(static_cast<int>(card.filas.size()) + 1);
  int r = 1;
  for (const FilaKardex& f : card.filas) {
    g.setTextMatrix(r, 0, f.tipo);
    g.setTextMatrix(r, 1, f.numero);
    // The date goes in as a yyyymmdd number and the column's format shows it: 20240110 appears as
    // 2024/01/10.
    g.setValue(r, 2, Decimal(f.fecha));
    g.setTextMatrix(r, 3, f.tercero);
    g.setValue(r, 4, f.cantidad);
    g.setValue(r, 5, f.costoUni);
    g.setValue(r, 6, f.costoTotal);
    g.setValue(r, 7, f.saldo);
    g.setTextMatrix(r, 8, f.lote);
    g.setTextMatrix(r, 9, f.vence);
    g.setValue(r, 10, Decimal(f.idDet));
    g.setValue(r, 11, Decimal(f.idLot));
    g.setValue(r, 12, Decimal(f.idSer));
    g.setTextMatrix(r, 13, f.comenta);
    g.setValue(r, 14, Decimal(f.idCab));
    g.setValue(r, 15, Decimal(card.siser));
    ++r;
  }
  if (fallo) return;
  // Through the card's mask; a balance or cost below zero keeps its sign,
  // which the mask alone would drop.
  const auto mostrar = [this](const char* caja, const Decimal& v) {
    // The mask always gives three decimals and the padding is trimmed: 1200 becomes 1,200.000 and
    // -3 becomes -3.000.
    const std::string s = common::recortar(records::formatMask(v.abs(), "zzz,zzz,zzz,zz9.999"));
    label(caja).setCaption(v < Decimal(0) ? "-" + s : s);
  };
  mostrar("TxtCanti", card.cantidad);
  mostrar("TxtCostoT", card.costo);
  mostrar("TxtCostoP", card.promedio);
  cargando_ = false;
}

void FrmKardex::seleccion() {
  if (cargando_) return;
  const auto& g = grid("VSFlexkd");
  const int r = g.row();
  // Row 0 is the header; leaving here keeps the ids of the last movement selected.
  if (r < 1 || r >= g.rows()) return;
  auto id = [&](int c) { return g.value(r, c).abs().truncate(0).toInt64(); };
  idCab_ = id(14);
  idDet_ = id(10);
  idLot_ = id(11);
  idSer_ = id(12);
}

// The whole key goes into both the lot and the serial record before the form is chosen, so
// whichever opens finds it complete. Without a selected row the ids are zero.
void FrmKardex::editar() {
  const auto& k = lkKardex();
  auto& lote = lkConsultaLote();
  auto& serie = lkConsultaSerie();
  lote.ano = k.ano;
  serie.ano = k.ano;
  lote.cab = idCab_;
  serie.cab = idCab_;
  lote.det = idDet_;
  serie.det = idDet_;
  serie.id = idSer_;
  lote.id = idLot_;
  // Serial is tested before lot, so a product with both flags edits its serial row.
  if (siser_ == 1)
    common::callForm(*this, "FrmModSer");
  else if (silote_ == 1)
    common::callForm(*this, "FrmModLot");
  else
    return;
  // The refill runs whether or not the edit saved anything, and selection is off until it ends.
  // The kept ids stay as they were until another row is selected.
  cargando_ = true;
  MOSTRAR_MOVIMIENTOS();
}

}  // namespace teskal::stockview
