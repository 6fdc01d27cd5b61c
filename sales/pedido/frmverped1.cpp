/*
 * Shows one customer order, read only but for its delivery-note and invoice numbers. Opening takes
 * the year and order id from the shared linkage record, connects, and loads three steps in order:
 * the header, the advances (looked up by values the header gave) and the product lines. Each line
 * adds a grid row and is split into base, IVA and INC, which feed running totals shown again after
 * every line. A chosen row can be handed on, through the same linkage record, to the production
 * dialog. Closing writes the two numbers back only if the header was found and one of them
 * changed.
 */
#include "sales/pedido/frmverped1.h"

#include <string>
#include <tuple>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/production_records.h"
#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/records/mask.h"
#include "sales/pedido/informe_pedidos.h"

namespace teskal::sales {

using namespace forms;
using common::sinBlancosFinales;

namespace {

// Shared by the advances step and mostrarTotales, so the amounts look the same whichever of them
// wrote the box.
constexpr const char* kMascaraTotales = "-----,---,---,--9.99";
// Grid positions that adicionarLinea fills and verProduccion reads back. They must follow the
// order of the column table in the constructor: moving a column there means changing these too.
constexpr int kColIdDet = 13, kColTipoProd = 14;
// 50 scaled by two places, that is 0.50: the half added before the decimals are cut off.
const Decimal kMedio = Decimal::fromScaled(50, 2);
const Decimal kCien(100);

// Added, then rounded half up to whole units, as the order's totals are kept.
Decimal acumular(const Decimal& total, const Decimal& parte) {
  // The rounding happens at every addition, not once at the end, so the result depends on how the
  // amount is split: 0.50 added twice from zero gives 1 and then 2, while 1.00 added once gives 1.
  return Decimal((total + parte + kMedio).toInt64());
}

}  // namespace

// Builds the controls by name and then wires the events. The other methods find the controls by
// these same names, so a renamed control has to be renamed there as well. TxtRem and TxtFac are
// the only text boxes not set read only.
FRMVERPED1::FRMVERPED1() : Form("FRMVERPED1") {
  setCaption("Consulta Pedidos de Clientes");
  setSize(1186, 646);
  add<Frame>("FraComp", {15, 15, 580, 70}).setCaption("Identificación del Comprobante");
  add<Label>("LblComp", {10, 24, 90, 17}, "FraComp").setCaption("Comprobante");
  add<TextBox>("TxtComp", {100, 20, 200, 21}, "FraComp").setReadOnly(true);
  add<Label>("LblFec", {310, 24, 50, 17}, "FraComp").setCaption("Fecha");
  add<TextBox>("txtFec", {360, 20, 100, 21}, "FraComp").setReadOnly(true);
  add<Label>("LBLID", {470, 24, 100, 17}, "FraComp");

  add<Frame>("FraDatos", {15, 96, 580, 132}).setCaption("Datos Generales");
  // The running height of the rows: three rows of 24 from 20 leave it at 92, where the comments
  // row goes. A row added to the table pushes the comments down by itself.
  int top = 20;
  for (const auto& [titulo, nombre, valor] :
       {std::tuple{"LblCli", "Cliente", "LblNomCli"}, std::tuple{"LblSuc", "Sucursal", "LblNomSuc"},
        std::tuple{"LblVen", "Vendedor", "LblNomVen"}}) {
    add<Label>(titulo, {10, top, 90, 17}, "FraDatos").setCaption(nombre);
    add<Label>(valor, {100, top, 470, 17}, "FraDatos");
    top += 24;
  }
  add<Label>("LblConcepto", {10, top, 90, 17}, "FraDatos").setCaption("Comentarios");
  add<TextBox>("TxtConcepto", {100, top - 2, 470, 36}, "FraDatos").setReadOnly(true);
  text("TxtConcepto").setMultiLine(true);

  add<Frame>("FraEnt", {600, 15, 580, 213}).setCaption("Datos de Entrega");
  top = 20;
  for (const auto& [titulo, nombre, valor] :
       {std::tuple{"LblEmp", "Empresa ", "LblEntEmp"},
        std::tuple{"LblNom", "Contacto", "LblEntNom"},
        std::tuple{"LblDir", "Dirección", "LblEntDir"},
        std::tuple{"LblTel", "Teléfono", "LblEntTel"},
        std::tuple{"LblEntF", "Fecha Entrega", "LblEntFec"}}) {
    // The table drives both the caption and the value label. The value labels' names are used
    // again when the header is loaded.
    add<Label>(titulo, {10, top, 100, 17}, "FraEnt").setCaption(nombre);
    // The city shares the telephone's line.
    const bool telefono = std::string_view(valor) == "LblEntTel";
    add<Label>(valor, {110, top, telefono ? 220 : 460, 17}, "FraEnt");
    if (telefono) {
      add<Label>("LblCiu", {340, top, 60, 17}, "FraEnt").setCaption("Ciudad");
      add<Label>("LblEntCiu", {400, top, 170, 17}, "FraEnt");
    }
    top += 24;
  }
  add<Label>("LblEntC", {10, top, 100, 17}, "FraEnt").setCaption("Comentarios");
  add<TextBox>("TxtEntCom", {110, top - 2, 460, 48}, "FraEnt").setReadOnly(true);
  text("TxtEntCom").setMultiLine(true);

  add<Frame>("FraDet", {15, 240, 1165, 288}).setCaption("Detalle de Productos");
  auto& ver = add<PictureButton>("CMD-VER", {8, 18, 32, 32}, "FraDet");
  ver.setPictures(common::picture("ven_pedido.png"));
  ver.setToolTip("Ver detalles del producto a fabricar según pedido de cliente");
  auto& tab = add<Grid>("TABMOV", {44, 18, 1112, 262}, "FraDet");
  tab.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  // Fifteen must agree with the column table, the loop over it and the two position constants
  // above.
  tab.setCols(15);
  tab.setRows(1);
  // Row 0 is the header, so order lines start at row 1 and a chosen row of 0 means no line.
  tab.setFixedRows(1);
  tab.setEditable(false);
  const std::tuple<const char*, int, const char*> columnas[] = {
      {"Fila", 450, ""},
      {"Código Producto", 1500, ""},
      {"Nombre Producto", 3000, ""},
      {"Concepto o Comentarios", 2500, ""},
      {"Cantidad", 1000, "#,##0.000"},
      {"Valor Unitario", 1300, "Currency"},
      {"Total Artículo", 1400, "Currency"},
      {"IVA", 450, ""},
      {"% IVA", 700, "#,###.##"},
      {"IncIva", 600, ""},
      {"INC", 450, ""},
      {"% INC", 700, "#,###.##"},
      {"IncInc", 600, ""},
      {"IdDet", 800, ""},
      {"TP", 400, ""}};
  for (int c = 0; c < 15; ++c) {
    const auto& [titulo, ancho, formato] = columnas[c];
    tab.setHeader(c, titulo);
    tab.setColWidth(c, ancho);
    // An empty format in the table leaves the column with no format of its own.
    if (*formato) tab.setColFormat(c, formato);
  }
  // Columns 9 and 12 tell whether the price already includes IVA and INC; adicionarLinea fills
  // them with 1 or 0.
  tab.setColType(9, Grid::ColType::CheckBox);
  tab.setColType(12, Grid::ColType::CheckBox);

  add<Frame>("FraTot", {53, 534, 1089, 100});
  struct Total {
    const char *etiqueta, *titulo, *caja;
    int izquierda, cajaIzquierda, arriba;
  };
  // Each entry gives a caption, its box and their places. The box's left edge also sets the
  // caption's width: for the sub total, 90 - 10 - 4 = 76.
  for (const Total& t : {Total{"LblSub", "Sub Total", "TXTSUBTOT", 10, 90, 12},
                         Total{"LblIva", "IVA", "TXTTOTIVA", 260, 300, 12},
                         Total{"LblInc", "INC", "TXTTOTINC", 470, 510, 12},
                         Total{"LblTot", "TOTAL PEDIDO", "TxtTOTAL1", 780, 900, 12},
                         Total{"LblAnt", "ANTICIPOS/PAGOS", "TxtTOTANT", 780, 900, 40},
                         Total{"LblSal", "SALDO", "TxtTOTAL2", 780, 900, 68}}) {
    add<Label>(t.etiqueta, {t.izquierda, t.arriba + 4, t.cajaIzquierda - t.izquierda - 4, 17},
               "FraTot")
        .setCaption(t.titulo);
    auto& caja = add<TextBox>(t.caja, {t.cajaIzquierda, t.arriba, 150, 21}, "FraTot");
    caja.setReadOnly(true);
    caja.setAlignment(Align::Right);
  }
  add<Label>("LblRem", {10, 72, 70, 17}, "FraTot").setCaption("Remisión");
  // The limit of 25 here and for the invoice matches the cut made in cerrar before the values are
  // compared and sent.
  add<TextBox>("TxtRem", {80, 68, 200, 21}, "FraTot").setMaxLength(25);
  add<Label>("LblFac", {300, 72, 70, 17}, "FraTot").setCaption("Factura");
  add<TextBox>("TxtFac", {370, 68, 200, 21}, "FraTot").setMaxLength(25);

  addMenu("MnuPop", "MnuPop");
  addMenu("MnuVer", "Ver Detalles", "MnuPop");
  // Stored disabled and never enabled: the view keeps no keep-alive running.
  auto& keep = add<Timer>("KeepAlive");
  keep.setInterval(30000);
  keep.setEnabled(false);

  on(Event::Opened, &FRMVERPED1::abrir);
  on(Event::Closed, &FRMVERPED1::cerrar);
  on("TABMOV", Event::Click, [this] { elegida_ = grid("TABMOV").row(); });
  // The menu opens on the row kept by the Click handler, and not before a line has been chosen.
  on("TABMOV", Event::MouseUp, [this](EventArgs& a) {
    if (a.button == mouse::kRight && elegida_ > 0) popupMenu("MnuPop");
  });
  // The button opens production details for any chosen line; the menu entry passes true and so
  // answers only for manufactured products.
  on("CMD-VER", Event::Click, [this] { verProduccion(false); });
  on("MnuVer", Event::Click, [this] { verProduccion(true); });
}

// Copies the year and order id out of the linkage record before anything else, since the queries
// and the closing work from the copies. A failed connection is reported and ends the opening
// there, before cargado_ can be set, so cerrar has nothing to write.
void FRMVERPED1::abrir() {
  const auto& p = linkageVerPedido();
  ano_ = static_cast<int>(p.ano.value());
  cabId_ = static_cast<std::uint32_t>(p.cabId.value());
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError(kFallaPedidos, "Conecta al Servidor", e);
    return;
  }
  MOSTRAR_COMPROBANTE();
}

// The view's loading tells every failure, a table that does not exist too;
// only a warning of short code 1 is passed over.
constexpr common::DbErrorReport kInformeVerPedido{.passOverCode1 = true, .wholeRecord = true};

// Loads the order in three steps under one handler. paso names the step under way, so it must be
// changed before each step for the report to tell the right one. A failure that is not passed over
// ends the loading, and what was already shown stays on the screen.
void FRMVERPED1::MOSTRAR_COMPROBANTE() {
  std::string paso = "Consulta Pedido";
  // The order's tables are kept by year, and a table name cannot be a bound parameter, so it is
  // joined into the SQL text while the ids are bound.
  const auto tabla = [&](const char* prefijo) { return data::yearTable(prefijo, ano_); };
  try {
    std::string tipo, numero;
    std::uint64_t nit = 0;
    bool hallado = false;
    // Each step runs on after a warning of short code 1 passed over.
    common::runStep(kInformeVerPedido, [&] {
      // Outer joins keep the order visible when its customer, seller, branch or delivery data is
      // absent. An order with several delivery rows takes the one of lowest ena_id, so the header
      // is still one row.
      data::Recordset rs(
          conexion_,
          "SELECT cab.cab_id, cab_tip, cab_num, cab_fec, "
          "cab_nit, IFNULL(vt1.TER_NOMBRE, '') AS nom_cli, IFNULL(msuc.nombre, '') AS suc_nom, "
          "IFNULL(vt2.TER_NOMBRE, '') AS nom_ven, IFNULL(cab_comenta, '') AS cab_comenta, "
          "cab_num_fac, cab_num_rem, cab_estado, cab_estado_fab, IFNULL(ent.ena_emp, '') AS "
          "ena_emp, IFNULL(ent.ena_nom, '') AS ena_nom, IFNULL(ent.ena_dir, '') AS ena_dir, "
          "IFNULL(ent.ena_tel, '') AS ena_tel, IFNULL(ent.ena_ciu, '') AS ena_ciu, "
          "IFNULL(ent.ena_fec, '') AS ena_fec, IFNULL(ent.ena_com, '') AS ena_com FROM " +
              tabla("movinv_cab_") +
              " cab LEFT OUTER JOIN vterceros vt1 ON vt1.TER_NIT = cab_nit "
              "LEFT OUTER JOIN " +
              tabla("movinv_ent_") + " ent ON ent.ena_id = (SELECT MIN(x.ena_id) FROM " +
              tabla("movinv_ent_") +
              " x WHERE x.cab_id = cab.cab_id) "
              "LEFT OUTER JOIN vterceros vt2 ON vt2.TER_NIT = cab_ven "
              "LEFT OUTER JOIN mae_sucursales msuc ON msuc.empresa = cab.empresa AND msuc.cod = "
              "cab.cab_suc WHERE cab.cab_id = ? AND cab.empresa = ?",
          {cabId_, linkageEmpresa().codigo.value()});
      // The date as the server hands it back in the session's order, the
      // year put first again for "DMA".
      rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
      // An order gone since it was listed shows an empty header, silently,
      // and its closing writes nothing.
      hallado = !rs.eof();
      if (hallado) {
        label("LBLID").setCaption(std::to_string(rs["cab_id"].int64()));
        tipo = rs["cab_tip"].str();
        numero = rs["cab_num"].str();
        nit = static_cast<std::uint64_t>(rs["cab_nit"].int64());
        // These four are kept as read, apart from the boxes: cerrar compares the two numbers with
        // them and sends all four as the state this view saw. estado_ also decides how
        // mostrarTotales shows the advances.
        numFac_ = rs["cab_num_fac"].str();
        numRem_ = rs["cab_num_rem"].str();
        estado_ = rs["cab_estado"].str();
        estadoFab_ = rs["cab_estado_fab"].str();
        records::Text<5> t(tipo);
        text("TxtComp").setText(t.str() + " " + numero);
        // Ten characters keep the date and drop any time that follows it.
        records::Text<10> fecha(rs["cab_fec"].str().substr(0, 10));
        if (linkageFormatoFec().orden.trimmed() == "DMA") FORMAFEC(fecha);
        text("txtFec").setText(fecha.trimmed());
        label("LblNomCli").setCaption(rs["nom_cli"].str());
        label("LblNomSuc").setCaption(rs["suc_nom"].str());
        label("LblNomVen").setCaption(rs["nom_ven"].str());
        text("TxtConcepto").setText(rs["cab_comenta"].str());
        text("TxtFac").setText(numFac_);
        text("TxtRem").setText(numRem_);
        for (const auto& [control, campo] :
             {std::pair{"LblEntEmp", "ena_emp"}, std::pair{"LblEntNom", "ena_nom"},
              std::pair{"LblEntDir", "ena_dir"}, std::pair{"LblEntTel", "ena_tel"},
              std::pair{"LblEntCiu", "ena_ciu"}, std::pair{"LblEntFec", "ena_fec"}})
          label(control).setCaption(rs[campo].str());
        text("TxtEntCom").setText(rs["ena_com"].str());
      }
    });
    // Set as soon as the header step ends, so a failure in the advances or the lines still lets
    // cerrar save the two numbers.
    cargado_ = hallado;
    subtotal_ = iva_ = inc_ = anticipos_ = Decimal();

    paso = "Consulta Anticipos";
    // Needs the customer, type and number read by the header step, so it cannot run before it. The
    // advances are summed with their decimals, unlike the totals that acumular rounds.
    common::runStep(kInformeVerPedido, [&] {
      data::Recordset rs(conexion_, "CALL sp_consulta_anticipoped(?, ?, ?, ?, ?)",
                         {linkageEmpresa().codigo.value(), ano_, nit, sinBlancosFinales(tipo),
                          sinBlancosFinales(numero)});
      for (; !rs.eof(); rs.moveNext()) anticipos_ += rs["tmp_valor"].decimal();
    });
    // Shown here because mostrarTotales runs only when a line is added: an order without lines
    // would otherwise leave its advances out.
    text("TxtTOTANT").setText(records::formatMask(anticipos_, kMascaraTotales));

    paso = "Consulta Detalle";
    common::runStep(kInformeVerPedido, [&] {
      // The inner joins show only lines that have both their detail and their sales row; a product
      // gone from the catalogue still shows, with an empty name and type. The order by det_id also
      // fixes the row numbers.
      data::Recordset rs(
          conexion_,
          "SELECT tdet.det_id, det_cod, det_cantidad, det_codiva, det_poriva, det_inciva, "
          "det_codico, det_porico, det_incico, ven_id, ven_valuni, ven_total, ven_concepto, "
          "IFNULL(art_nombre, '') AS art_nombre, IFNULL(art_tipoprod, '') AS art_tipoprod FROM " +
              tabla("movinv_cab_") + " tcab INNER JOIN " + tabla("movinv_det_") +
              " tdet ON tcab.cab_id = tdet.cab_id INNER JOIN " + tabla("movinv_ven_") +
              " tven ON tven.cab_id = tdet.cab_id AND tven.det_id = tdet.det_id "
              "LEFT OUTER JOIN mae_productos mp ON tcab.empresa = mp.empresa AND mp.art_codigo = "
              "tdet.det_cod WHERE tcab.cab_id = ? ORDER BY tdet.det_id",
          {cabId_});
      for (; !rs.eof(); rs.moveNext()) adicionarLinea(rs);
    });
  } catch (const data::DbError& e) {
    common::reportDbError(kInformeVerPedido, paso, e);
  }
}

// Appends one line to the grid and adds its amounts to the order's totals. The old row count is
// the new row's index and, with the header at 0, also the line number shown: the first line gets
// 1.
void FRMVERPED1::adicionarLinea(const data::Recordset& rs) {
  auto& tab = grid("TABMOV");
  const int r = tab.rows();
  tab.setRows(r + 1);
  tab.setRow(r);
  const Decimal total = rs["ven_total"].decimal();
  const Decimal poriva = rs["det_poriva"].decimal(), porico = rs["det_porico"].decimal();
  const int inciva = static_cast<int>(rs["det_inciva"].int64());
  const int incico = static_cast<int>(rs["det_incico"].int64());
  tab.setValue(r, 0, Decimal(r));
  tab.setTextMatrix(r, 1, rs["det_cod"].str());
  tab.setTextMatrix(r, 2, rs["art_nombre"].str());
  tab.setTextMatrix(r, 3, rs["ven_concepto"].str());
  // Quantity, unit value and total are shown without their sign, and the base below is likewise
  // taken from the absolute total.
  tab.setValue(r, 4, rs["det_cantidad"].decimal().abs());
  tab.setValue(r, 5, rs["ven_valuni"].decimal().abs());
  tab.setValue(r, 6, total.abs());
  tab.setTextMatrix(r, 7, rs["det_codiva"].str());
  tab.setValue(r, 8, poriva);
  tab.setValue(r, 9, Decimal(inciva == 1 ? 1 : 0));
  tab.setTextMatrix(r, 10, rs["det_codico"].str());
  tab.setValue(r, 11, porico);
  tab.setValue(r, 12, Decimal(incico == 1 ? 1 : 0));
  tab.setValue(r, kColIdDet, Decimal(rs["det_id"].int64()));
  tab.setTextMatrix(r, kColTipoProd, rs["art_tipoprod"].str());

  // The base: the amount without the taxes it includes; each tax is then
  // counted on it, included or not.
  Decimal incluido;
  // Only the rates already inside the price are taken out of it. With 11,900 and 19% IVA included,
  // the divisor is 1 + 0.19 and the base 10,000; the IVA is then 10,000 x 19 / 100 = 1,900. Had
  // the IVA not been included, the base would stay 11,900 and the IVA would be 2,261 on top.
  if (inciva == 1) incluido += poriva;
  if (incico == 1) incluido += porico;
  Decimal base = total.abs();
  if (incluido > Decimal())
    base = total.abs().div(Decimal(1) + incluido.div(kCien, 6).truncate(2), 6).truncate(2);
  subtotal_ = acumular(subtotal_, base);
  iva_ = acumular(iva_, base.mul(poriva, 6).div(kCien, 6).truncate(2));
  inc_ = acumular(inc_, base.mul(porico, 6).div(kCien, 6).truncate(2));
  mostrarTotales();
}

// Rewrites all six boxes from the running totals, so it can be called after each line; the last
// call leaves the final figures.
void FRMVERPED1::mostrarTotales() {
  const Decimal total = subtotal_ + iva_ + inc_;
  // An invoiced order counts as fully paid: the advances read before are replaced by the total,
  // which leaves a balance of zero. Repeating it at each line keeps both equal as the total grows.
  if (estado_ == "Factura") anticipos_ = total;
  const auto poner = [this](const char* caja, const Decimal& v) {
    text(caja).setText(records::formatMask(v, kMascaraTotales));
  };
  poner("TXTSUBTOT", subtotal_);
  poner("TXTTOTIVA", iva_);
  poner("TXTTOTINC", inc_);
  poner("TxtTOTAL1", total);
  poner("TxtTOTANT", anticipos_);
  // The balance is shown without sign: a total of 100,000 with advances of 120,000 shows
  // 20,000.00.
  poner("TxtTOTAL2", (total - anticipos_).abs());
}

// Opens the production dialog for the chosen line. Without a valid line, or when soloFabricados is
// set and the product type does not begin with PF, it returns silently.
void FRMVERPED1::verProduccion(bool soloFabricados) {
  const auto& tab = grid("TABMOV");
  if (elegida_ <= 0 || elegida_ >= tab.rows()) return;
  if (soloFabricados && tab.textMatrix(elegida_, kColTipoProd).substr(0, 2) != "PF") return;
  // The called form gets its order and line through this shared record, so both ids must be in
  // place before the call. The order id is written again from this view's own copy.
  auto& p = linkageVerPedido();
  p.cabId = cabId_;
  p.detId = static_cast<unsigned long long>(tab.value(elegida_, kColIdDet).toInt64());
  common::callForm(*this, "FRMVERPED", "PLANTDESK.dll");
}

// Runs on the Closed event and saves the delivery-note and invoice numbers if they changed. Every
// path closes the connection.
void FRMVERPED1::cerrar() {
  if (!cargado_ || !conexion_.isOpen()) {
    conexion_.close();
    return;
  }
  const std::string fac = sinBlancosFinales(common::primeros(text("TxtFac").text(), 25));
  const std::string rem = sinBlancosFinales(common::primeros(text("TxtRem").text(), 25));
  // Trailing blanks are dropped on both sides, so a number that differs only in its padding is not
  // taken as a change and the procedure is not called.
  if (fac == sinBlancosFinales(numFac_) && rem == sinBlancosFinales(numRem_)) {
    conexion_.close();
    return;
  }
  try {
    // The kernel's operation, over the values this view loaded: another
    // user's change is not lost.
    data::Recordset rs(conexion_, "CALL sp_kernel_marcar_pedido(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {linkageEmpresa().codigo.value(), ano_, cabId_, numFac_, numRem_, estado_,
                        estadoFab_, fac, rem});
    // The procedure answers with a row: any estado other than 1 means the change was not accepted,
    // and its own message is shown. The form is closing by then, so the typed numbers are not
    // offered again.
    if (rs["estado"].int64() != 1)
      msgBox(rs["mensaje"].str(), "Teskal - Valida Entrada", mb::kCritical);
  } catch (const data::DbError& e) {
    common::reportDbError(kFallaPedidos, "Actualiza Pedido", e);
  }
  conexion_.close();
}

}  // namespace teskal::sales
