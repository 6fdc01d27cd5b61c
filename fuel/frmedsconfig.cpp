/*
 * Builds a settings dialog from a table of boxes and moves one company's row of eds_config between
 * the database and those boxes. The same table creates the controls, names the columns to load and
 * fixes the order in which the values are gathered for saving. The connection is opened with the
 * form, followed by the load, and closed with it. A save that works closes the dialog; a failed
 * one shows a message and leaves it open with what was typed.
 */
#include "fuel/frmedsconfig.h"

#include <stdexcept>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/secret_box.h"

namespace teskal::fuel {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Entrada";

// The settings kept as texts: box, column, label, its caption, tool tips
// and the longest value the column takes. The provider's five first, then
// the voucher types the sales are converted with.
struct Ajuste {
  const char* caja;
  // Used as the field name when the row is read, so it must match the column in the query exactly.
  const char* columna;
  const char* etiqueta;
  const char* caption;
  const char* ayudaEtiqueta;
  const char* ayudaCaja;
  // Besides cutting the value on saving, it sets the size of the box: anything under 250 gets a
  // narrow one of 100, the rest 360.
  std::size_t ancho = 250;
};
// SALVAR_REGISTRO takes these by position: entry 1 must stay the secret, and entries 0 to 7 must
// follow the column order of its INSERT. A new entry needs its column in both statements and its
// parameter.
constexpr Ajuste kAjustes[] = {
    {"txtClientId", "client_id", "lblClientId", "Client ID", "ID Cliente IA", "Client ID IA"},
    {"txtClientSecret", "client_secret", "lblClientSecret", "Client Secret", "Clave IA",
     "Client Secret IA"},
    {"txtGrantType", "grant_type", "lblGrantType", "Grant Type", "Grant Type IA", "Grant Type IA"},
    {"txtScope", "scope", "lblScope", "Scope", "Scope Redevaz", "Scope IA"},
    {"txtBranchId", "branch_id", "lblBranchId", "Branch ID", "Branch ID IA", "Branch ID IA"},
    {"txtTipoFactura", "tipo_factura", "lblTipoFactura", "Factura", "Comprobante de las facturas",
     "Tipo de comprobante de las facturas de las ventas", 5},
    {"txtTipoRemision", "tipo_remision", "lblTipoRemision", "Remisión",
     "Comprobante de las remisiones", "Tipo de comprobante de las remisiones de las ventas", 5},
    {"txtTipoSalida", "tipo_salida", "lblTipoSalida", "Salida",
     "Comprobante de las salidas de inventario",
     "Tipo de comprobante de las salidas de inventario de las ventas", 5},
};

}  // namespace

FRMEDSCONFIG::FRMEDSCONFIG() : Form("FRMEDSCONFIG") {
  setCaption("Configuración IA");
  setSize(520, 480);
  add<Label>("lblTitulo", {20, 12, 480, 24}).setCaption("CONFIGURACION EDS");
  auto& lid = add<Label>("lblClientId1", {20, 50, 110, 20});
  lid.setCaption("ID");
  lid.setToolTip("ID Cliente IA");
  auto& id = add<TextBox>("txtId", {140, 48, 100, 22});
  id.setNumeric("ZZZZZZZZZZ9");
  id.setReadOnly(true);
  // Each setting takes 32 units: the eight run from 82 and leave 338 for the warehouse, and the
  // button goes from 378 to 438 in a form 480 high. One more row still fits; a second would push
  // the button past the edge.
  int top = 82;
  for (const Ajuste& a : kAjustes) {
    auto& l = add<Label>(a.etiqueta, {20, top + 2, 110, 20});
    l.setCaption(a.caption);
    l.setToolTip(a.ayudaEtiqueta);
    auto& t = add<TextBox>(a.caja, {140, top, a.ancho < 250 ? 100 : 360, 22});
    t.setToolTip(a.ayudaCaja);
    top += 32;
  }
  auto& lbod = add<Label>("lblBodega", {20, top + 2, 110, 20});
  lbod.setCaption("Bodega");
  lbod.setToolTip("Bodega de las ventas (0: la de la empresa)");
  add<TextBox>("txtBodega", {140, top, 100, 22}).setNumeric("ZZZ9");
  text("txtClientSecret").setPasswordChar('*');
  auto& acepta = add<PictureButton>("CMD-ACEPTAR", {440, top + 40, 60, 60});
  acepta.setPictures(common::picture("guardar.png"));
  on(Event::Opened, [this] {
    // The row is read only if the connection opened.
    if (common::abrirConexion(*this, conexion_)) MOSTRAR_REGISTRO();
  });
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-ACEPTAR", Event::Click, &FRMEDSCONFIG::SALVAR_REGISTRO);
}

void FRMEDSCONFIG::MOSTRAR_REGISTRO() {
  // Stays at 0 when the company has no row yet or the read fails.
  text("txtId").setText("0");
  try {
    data::Recordset rs(conexion_,
                       "SELECT ID, client_id, grant_type, scope, branch_id, tipo_factura, "
                       "tipo_remision, tipo_salida, bodega FROM eds_config WHERE empresa = ?",
                       {linkageEmpresa().codigo.value()});
    // With no row the boxes keep their initial state, and the first save inserts one.
    if (rs.eof()) return;
    text("txtId").setText(std::to_string(rs["ID"].int64()));
    // The save writes every column from its box, so each value must be loaded here or an untouched
    // box would blank its column. The secret is the exception, skipped because its column has its
    // own condition in the save.
    for (const Ajuste& a : kAjustes)
      if (std::string_view(a.columna) != "client_secret") text(a.caja).setText(rs[a.columna].str());
    text("txtBodega").setText(std::to_string(rs["bodega"].int64()));
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-REGISTRO", e);
  }
}

void FRMEDSCONFIG::SALVAR_REGISTRO() {
  std::vector<std::string> valores;
  // Each value its column's first characters, without trailing blanks.
  for (const Ajuste& a : kAjustes) valores.push_back(common::cortar(text(a.caja).text(), a.ancho));
  // A blank secret box keeps what is stored.
  const bool nuevoSecreto = !valores[1].empty();
  try {
    if (nuevoSecreto) valores[1] = os::sealSecret(valores[1]);
    // One statement serves both cases and relies on a unique key on empresa to find the existing
    // row. Ten parameters fill the VALUES and the eleventh is the flag of the IF: 1 takes the new
    // secret, 0 keeps the old one. The warehouse is reduced to its last four digits without sign,
    // so -12345 would be stored as 2345.
    conexion_.execute(
        "INSERT INTO eds_config (empresa, client_id, client_secret, grant_type, scope, branch_id, "
        "tipo_factura, tipo_remision, tipo_salida, bodega) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON DUPLICATE KEY UPDATE client_id = VALUES(client_id), "
        "client_secret = IF(?, VALUES(client_secret), client_secret), "
        "grant_type = VALUES(grant_type), scope = VALUES(scope), branch_id = VALUES(branch_id), "
        "tipo_factura = VALUES(tipo_factura), tipo_remision = VALUES(tipo_remision), "
        "tipo_salida = VALUES(tipo_salida), bodega = VALUES(bodega)",
        {linkageEmpresa().codigo.value(), valores[0], valores[1], valores[2], valores[3],
         valores[4], valores[5], valores[6], valores[7],
         text("txtBodega").value().abs().toInt64() % 10000, nuevoSecreto ? 1 : 0});
  } catch (const data::DbError& e) {
    common::reportDbError("SALVAR-REGISTRO", e);
    return;
  } catch (const std::runtime_error& e) {
    // Sealing comes before the statement, so when it fails nothing has been written, not even the
    // other values.
    msgBox(std::string("No se pudo sellar la clave: ") + e.what(), kTitulo, mb::kCritical);
    return;
  }
  close();
}

}  // namespace teskal::fuel
