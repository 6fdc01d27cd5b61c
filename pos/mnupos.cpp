// MNUPOS: the screen, its controls and the commands built so far.
#include "pos/mnupos.h"

#include <algorithm>
#include <utility>

#include "common/forms/open_form.h"
#include "platform/forms/report_viewer.h"
#include "platform/forms/types.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;

namespace {

struct Boton {
  const char* nombre;
  const char* texto;
  const char* ayuda;
};

// The command column on the right, top to bottom.
constexpr Boton kBotones[] = {
    {"CMD-CLIENTE", "Cliente", "Seleccionar o crear un cliente frecuente"},
    {"CMD-PRODUCTO", "Producto", "Seleccionar o escanear un producto"},
    {"CMD-CANTIDAD", "Cantidad", "Cambiar cantidad en el registro seleccionado"},
    {"CMD-DESCUENTO", "Descuento", "Aplicar descuento a producto seleccionado"},
    {"CMD-VENDEDOR", "Vendedor", "Seleccionar vendedor"},
    {"CMD-BORRAR", "Devolver", "Devolver producto seleccionado en la lista"},
    {"CMD-COPIA", "Copia", "Imprim Copia Factura"},
    {"CMD-Consulta", "Consulta", "Consulta saldo de producto"},
    {"CMD-REPORTES", "Reportes", "Reportes de Ventas y Efectivos"},
    {"CMD-REPORTES1", "Base Caja", "Consultar/Cambiar Base de Caja Dia"},
    {"CMD-Usuario", "Usuario", "Cambio de Usuario"},
    {"CMD-CAJA", "Cajón", "Abrir Cajón monedero"},
    {"CMD-NUEVO", "Nuevo", "Inicializa formulario"},
};

// The payment row under the totals, left to right.
constexpr Boton kPagos[] = {
    {"CMD-EFECTIVO", "Efectivo", "Recibir Pago en Efectivo"},
    {"CMD-TARDEB", "T. Débito", "Recibir Pago con Tarjeta Débito"},
    {"CMD-TARCRE", "T. Crédito", "Recibir Pago con Tarjeta de Crédito"},
    {"CMD-SODEXO", "Bonos", "Recibir Pago con cheques o bonos de pago"},
    {"CMD-CHEQUE", "Cheque", "Recibir pago con cheque personal avalado"},
    {"CMD-CREDITO", "Crédito", "Generar cuenta a crédito personal"},
    {"CMD-SEPARA", "Separe", "Pago con plan separe - Anticipos Recibidos"},
};

// The sale's lines: the cashier sees code, quantity, amount and discount;
// the rest is the line's record.
constexpr forms::GridColumn kColumnasVenta[] = {
    {"Fila", 495, "", true, forms::Align::Right},
    {"Código Producto", 1800, "", false, forms::Align::Left},
    {"I", 210, "", true, forms::Align::Center},
    {"S", 210, "", true, forms::Align::Center},
    {"L", 210, "", true, forms::Align::Center},
    {"Cantidad", 1200, "#,##0.000", false, forms::Align::Right},
    {"Bdga", 495, "0000", true},
    {"Valor Unitario", 1395, "Currency", true, forms::Align::Right},
    {"IVA", 405, "", true, forms::Align::Left},
    {"% IVA", 600, "#,###.##", true, forms::Align::Right},
    {"Total Artículo", 1605, "Currency", false, forms::Align::Right},
    {"% Dsc", 495, "", false},
    {"Vlr Dsc", 1095, "", false},
    {"Concepto o Comentarios", 4005, "", true, forms::Align::Left},
    {"iddettmp", 960, "", true},
    {"cta iva", 960, "", true},
    {"Costo", 960, "", true},
    {"costoventa", 960, "", true},
    {"inciva", 960, "", true},
};

// The accounting lines' titled columns; the last three, untitled, carry the
// recording's flags.
constexpr forms::GridColumn kColumnasContables[] = {
    {"cuenta", 960},
    {"tipo", 390},
    {"base", 1395, "Currency"},
    {"tope", 1200, "Currency"},
    {"porc", 960, "#,##0.0000"},
    {"valor", 1395, "Currency"},
};

// The payments; the document and bank flags are for the recording, not the cashier.
constexpr forms::GridColumn kColumnasPagoVenta[] = {
    {"Forma de Pago", 1155, "", false, forms::Align::Left},
    {"Cuenta Recaudo", 1365, "", false, forms::Align::Left},
    {"Tip Pag/Dias Cdto", 1410, "", false, forms::Align::Left},
    {"Valor Recibido", 1485, "Currency", false, forms::Align::Right},
    {"No. Doc/F Venc", 1290, "", false, forms::Align::Left},
    {"", 0, "", true},
    {"", 0, "", true},
    {"", 0, "", true},
};

forms::Label& etiquetaVenta(forms::Form& f, const char* name, const char* caption, forms::Rect r) {
  auto& l = f.add<forms::Label>(name, r);
  l.setCaption(caption);
  l.setTransparent(true);
  return l;
}

forms::TextBox& cajaVenta(forms::Form& f, const char* name, forms::Rect r) {
  return f.add<forms::TextBox>(name, r);
}

forms::TextBox& numeroVenta(forms::Form& f, const char* name, forms::Rect r, const char* mascara) {
  auto& t = f.add<forms::TextBox>(name, r);
  t.setNumeric(mascara);
  t.setAlignment(forms::Align::Right);
  return t;
}

}  // namespace

MNUPOS::MNUPOS()
    : Form("MNUPOS"), keepAlive_(*this, "TIMER2", conexion_, [this] {
        // As every data step of the screen: a failure the server reports
        // closes it (and the program); one before it answered, a lost
        // connection or one that will not open, is told and leaves it open,
        // the next tick opening it again.
        common::KeepAliveCall c{"sp_keepalive_pos",
                                [this](data::Recordset& rs) { leerKeepAlive(rs); },
                                [this] { TOMAR_CAJA(false); },
                                common::KeepAliveFailure::CloseOnServerError,
                                {"activa", "ahora", "fecha_hoy", "msk_hoy"}};
        // The ticks go on while the cashier is in a dialog or reads one of
        // the screen's messages: no procedure of the screen calls a form or
        // shows a message halfway through its work on the connection.
        c.whileFormCalled = true;
        c.whileMessageShown = true;
        return c;
      }()) {
  construir();
  conectarComandos();
  on(Event::Opened, &MNUPOS::iniciar);
  // The screen closed: its settings no longer stand and the register is free
  // for another terminal.
  on(Event::Closed, [this] {
    cargado_ = 'N';
    bloqueoCaja_.reset();
  });
  on("CMD-NUEVO", Event::Click, &MNUPOS::INICIALIZAR_FORMULARIO);
  // The drawer, the copy, the stock query and the reports leave the focus
  // where it is: unlike the other commands, they give none back.
  on("CMD-CAJA", Event::Click, [this] {
    pwdCajon_ = 'S';
    ABRIR_CAJA();
  });
  on("CMDNUEVO", Event::Click, &MNUPOS::INICIALIZAR_FORMULARIO);
  // The payments: each button's dialog, then a row of VSFPago.
  const auto pagar = [this](auto accion) {
    return [this, accion] {
      accion();
      text("TxtProducto").setFocus();
    };
  };
  on("CMD-EFECTIVO", Event::Click, pagar([this] { pagoEfectivo(); }));
  on("CMD-TARDEB", Event::Click,
     pagar([this] { pagoTarjeta("FRMTCRED", caja_.cta_tdeb, "T. Débito"); }));
  on("CMD-TARCRE", Event::Click,
     pagar([this] { pagoTarjeta("FRMTCRED", caja_.cta_tcre, "T. Crédito"); }));
  on("CMD-SODEXO", Event::Click,
     pagar([this] { pagoTarjeta("FRMBONO", caja_.cta_bonos, "Bono Reg"); }));
  // The recording: the button, the end button and its F8, one at a time.
  on("CMD-TOTALFAC", Event::Click, &MNUPOS::totalizar);
  on("CMDFIN", Event::Click, &MNUPOS::totalizar);
  on("CMD-COPIA", Event::Click, &MNUPOS::COPIA_FACTURA);
  on("CMD-Consulta", Event::Click,
     [this] { common::openForm(*this, "FRMSTOCKVIEW", "STOCKVIEW.DLL"); });
  on("CMD-REPORTES", Event::Click, [this] { common::openForm(*this, "FRMREPORTES"); });
}

void MNUPOS::construir() {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption(kCaption);
  setSize(1024, 700);
  setBackColor(0xF2F5F9);

  // The sale's header.
  etiquetaVenta(*this, "LblCaja", "Caja", {12, 12, 60, 20});
  cajaVenta(*this, "TxtCaja", {76, 10, 110, 22}).setReadOnly(true);
  // The working date's eight digits, shown as year/month/day.
  auto& fecha = cajaVenta(*this, "TxtFecha", {196, 10, 100, 22});
  fecha.setNumeric("9999/99/99");
  fecha.setReadOnly(true);
  cajaVenta(*this, "TxtFechaHoy", {306, 10, 260, 22}).setReadOnly(true);
  etiquetaVenta(*this, "LblCliente", "Cliente", {12, 42, 60, 20});
  numeroVenta(*this, "txtidcliente", {76, 40, 130, 22}, "ZZZZZZZZZZZZZ9");
  cajaVenta(*this, "TxtCliente", {212, 40, 354, 22}).setReadOnly(true);
  etiquetaVenta(*this, "LblVendedor", "Vendedor", {12, 72, 60, 20});
  numeroVenta(*this, "txtven", {76, 70, 130, 22}, "ZZZZZZZZZZZZZ9");
  cajaVenta(*this, "TxtVendedor", {212, 70, 354, 22}).setReadOnly(true);
  cajaVenta(*this, "cbocom", {580, 10, 60, 22}).setReadOnly(true);
  cajaVenta(*this, "txtnum", {646, 10, 110, 22}).setReadOnly(true);
  cajaVenta(*this, "txtzon", {580, 40, 60, 22}).setReadOnly(true);
  numeroVenta(*this, "txtbod", {646, 40, 60, 22}, "ZZZ9");
  auto& tmp = numeroVenta(*this, "TxtTmpId", {640, 420, 116, 18}, "9(14)");
  tmp.setText("00000000000000");
  tmp.setReadOnly(true);
  add<CheckBox>("ChkNumAuto", {580, 70, 176, 22}).setCaption("Numera Autom.");
  controlesProducto();
  controlesLineas();
  controlesTotales();
}

void MNUPOS::controlesProducto() {
  using namespace forms;
  // Product entry.
  etiquetaVenta(*this, "LblCaja1", "Producto", {12, 108, 70, 20});
  auto& producto = cajaVenta(*this, "TxtProducto", {86, 104, 220, 28});
  producto.setToolTip("Código del producto o código de barras");
  producto.setFont({"DejaVu Sans", 12, true});
  etiquetaVenta(*this, "LblVendedor1", "Cantidad", {316, 108, 64, 20});
  auto& cantidad = numeroVenta(*this, "TxtCantidad", {380, 104, 110, 28}, "ZZZ,ZZZ,ZZ9.9999");
  cantidad.setToolTip("Digite la cantidad de producto vendido");
  cantidad.setText("1");
  cantidad.setReadOnly(true);  // its button opens it for the next product's quantity
  etiquetaVenta(*this, "LblDescPor", "Descuento", {500, 108, 70, 20});
  auto& descuento = cajaVenta(*this, "TxtDesc", {570, 104, 90, 28});
  descuento.setToolTip(
      "Digite el valor del descuento. Si es porcentaje agregue el simbolo % al final");
  descuento.setReadOnly(true);  // its button opens it for the selected line
  cajaVenta(*this, "TxtNomProducto", {12, 138, 400, 22}).setReadOnly(true);
  etiquetaVenta(*this, "LblLpNum", "1", {418, 138, 30, 22});  // the price list the sales take
  numeroVenta(*this, "TxtValUni", {454, 138, 100, 22}, "$$$,$$$,$$9.99").setReadOnly(true);
  cajaVenta(*this, "TxtCodIva", {560, 138, 30, 22}).setReadOnly(true);
  numeroVenta(*this, "TxtPorIva", {596, 138, 50, 22}, "Z9.99").setReadOnly(true);
  cajaVenta(*this, "TxtTipo", {652, 138, 30, 22}).setReadOnly(true);
  numeroVenta(*this, "TxtCosUni", {688, 138, 0, 22}, "$$$,$$$,$$9.99").setVisible(false);
  numeroVenta(*this, "TxtValor", {688, 138, 68, 22}, "$$$,$$$,$$9.99").setReadOnly(true);
}

void MNUPOS::controlesLineas() {
  using namespace forms;
  // The sale's lines.
  auto& mov = add<Grid>("TABMOV", {12, 168, 744, 250});
  mov.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  setColumns(mov, kColumnasVenta);
  mov.setRows(1);
  mov.setFixedRows(1);
  for (int c = 0; c < mov.cols(); ++c) mov.setCellAlignment(0, c, Align::Center);
  etiquetaVenta(*this, "LblRowEdit", "", {12, 420, 60, 18});
  etiquetaVenta(*this, "LblIdDet", "", {76, 420, 60, 18});
  etiquetaVenta(*this, "LblRow", "", {140, 420, 30, 18});
  numeroVenta(*this, "TxtRow", {172, 420, 60, 18}, "ZZZZZZZ").setReadOnly(true);

  // The accounting lines, kept for the voucher; not for the cashier's eye.
  auto& contab = add<Grid>("VsFlexContab", {12, 444, 300, 120});
  contab.setCols(9);
  contab.setRows(1);
  contab.setFixedRows(1);
  setColumns(contab, kColumnasContables);
  contab.setCols(9);
  contab.setVisible(false);

  // Payments.
  auto& pago = add<Grid>("VSFPago", {12, 444, 500, 130});
  pago.setToolTip(
      "Digite las formas de pago de esta factura. <Ins> para adicionar Pagos. <Supr> Para "
      "eliminar Pagos.");
  setColumns(pago, kColumnasPagoVenta);
  // The cashier may type over a payment: its form from the list, its days
  // of credit, its amount.
  pago.setEditable(true);
  pago.setColComboList(0, "Contado|Crédito");
  pago.setRows(1);
  pago.setFixedRows(1);
  for (int c = 0; c < 5; ++c) pago.setCellAlignment(0, c, Align::Center);
}

void MNUPOS::controlesTotales() {
  using namespace forms;
  // Totals.
  const std::pair<const char*, const char*> totales[] = {
      {"LblCaja2", "SubTotal"}, {"LblCaja3", "Descuento"},     {"LblCaja7", "SubTotal Neto"},
      {"LblCaja4", "IVA"},      {"LblCaja5", "TOTAL A PAGAR"}, {"LblCaja6", "TOTAL PAGADO"}};
  const char* cajasTotal[] = {"TXTSUBTOT", "TXTTOTDESC", "TXTSUBTOTNETO",
                              "TXTTOTIVA", "TxtTOTAL",   "TxtTotalRec"};
  for (int i = 0; i < 6; ++i) {
    const int y = 444 + i * 30;
    etiquetaVenta(*this, totales[i].first, totales[i].second, {524, y + 3, 110, 20});
    auto& t = numeroVenta(*this, cajasTotal[i], {636, y, 120, 24}, "-----,---,---,--9.99");
    t.setReadOnly(true);
    if (i == 4) t.setFont({"DejaVu Sans", 11, true});
  }
  auto& pole = numeroVenta(*this, "TXTPOLEDIS", {12, 580, 160, 24}, "$$$,$$$,$$$,$$9.99");
  pole.setReadOnly(true);
  pole.setText("0");
  numeroVenta(*this, "TxtPoleValorU", {178, 580, 120, 24}, "$$$,$$$,$$$,$$9.99").setReadOnly(true);
  numeroVenta(*this, "TxtPoleValorU1", {304, 580, 0, 24}, "$$$,$$$,$$$,$$9.99").setVisible(false);
  numeroVenta(*this, "TxtPoleCanti", {304, 580, 100, 24}, "ZZZZZZZ9.9999").setReadOnly(true);

  int x = 12;
  for (const auto& b : kPagos) {
    auto& boton = add<CommandButton>(b.nombre, {x, 616, 96, 34});
    boton.setCaption(b.texto);
    boton.setToolTip(b.ayuda);
    x += 102;
  }
  int y = 10;
  for (const auto& b : kBotones) {
    auto& boton = add<CommandButton>(b.nombre, {776, y, 112, 32});
    boton.setCaption(b.texto);
    boton.setToolTip(b.ayuda);
    y += 38;
  }
  for (int i = 1; i <= 12; ++i) {
    const std::string nombre = "CMD-PROD" + std::to_string(i);
    auto& boton =
        add<CommandButton>(nombre, {896 + ((i - 1) % 2) * 60, 10 + ((i - 1) / 2) * 38, 56, 32});
    boton.setCaption(std::to_string(i));
    boton.setToolTip("Programa Producto");
  }
  auto& nuevo = add<CommandButton>("CMDNUEVO", {776, 520, 112, 34});
  nuevo.setCaption("nuevo (F2)");
  nuevo.setShortcutKey(vk::kF2);
  auto& fin = add<CommandButton>("CMDFIN", {896, 520, 116, 34});
  fin.setCaption("Fin (F8)");
  fin.setShortcutKey(vk::kF8);
  auto& total = add<CommandButton>("CMD-TOTALFAC", {776, 560, 236, 48});
  total.setCaption("TOTALIZAR");
  total.setToolTip("Totalizar Factura - Finalizar");
  total.setFont({"DejaVu Sans", 12, true});

  // The report program's control that prints the ticket; never seen.
  add<ReportViewer>("Kwx1", {740, 620, 30, 30}).setVisible(false);

  add<StatusBar>("StatusBar1", {0, 676, 1024, 24}).setSimpleText("Estado");
}

std::string MNUPOS::textoEstado(const records::Text<90>& servidor, const records::Text<50>& nombre,
                                const records::Text<20>& id, const records::Text<20>& tipo,
                                const records::Text<20>& caja) {
  // The server up to its last non-blank character, less its ";|" ending;
  // blanks typed before the ending stay.
  const std::size_t largo = servidor.length();
  const std::string servidorSinFin = largo > 2 ? servidor.sub(1, largo - 2) : std::string();
  return "Servidor : " + servidorSinFin + " Usuario : " + nombre.trimmed() + " - (" + id.trimmed() +
         ")" + " Modelo : " + tipo.trimmed() + " CAJA : " + caja.trimmed();
}

std::string MNUPOS::textoCaption(const std::string& disenado, const records::Text<70>& nombre,
                                 const records::Digits<9>& codigo) {
  records::Text<72> inicio(disenado);
  return inicio.str() + " - Empresa : " + nombre.trimmed() + " - (" + codigo.str() + ")";
}

}  // namespace teskal::pos
