// FRMMAECOMI: layout and the three option groups.
#include "masters/comprobantes/frmmaecomi.h"

#include <tuple>
#include <vector>

namespace teskal::masters {

using namespace forms;

namespace {

using C = ColumnaComprobante;
// The base walks this table twice, to show a row and to collect the values to save. Each control
// named here has to be created in the constructor as the class its kind implies: a combo for
// Plantilla, a check box for Marca, a text box for Texto.
constexpr ColumnaComprobante kColumnas[] = {
    {"com_plantillaf", C::Plantilla, "CBO-PLANT", 100},
    {"com_suc", C::Marca, "ChkSuc", 0},
    {"com_cen", C::Marca, "ChkCen", 0},
    {"com_proy", C::Marca, "ChkProy", 0},
    {"com_inv_ctb", C::Marca, "ChkCtb", 0},
    {"com_inv_automatica", C::Texto, "TXT-AUT", 5},
    {"com_inv_saldo", C::Marca, "ChkSaldo", 0},
    {"com_inv_compra", C::Marca, "ChkCompra", 0},
    {"com_inv_flete", C::Marca, "ChkFletes", 0},
    {"com_inv_odp", C::Marca, "ChkODP", 0},
    {"com_inv_edp", C::Marca, "ChkEDP", 0},
    {"com_inv_sdp", C::Marca, "ChkSDP", 0},
};

// One option group: its column, and each button with the value it stores.
struct Grupo {
  // The column receives the text of the chosen button, not a number or a position.
  const char* columna;
  // A group with two choices leaves the third pair empty, with null pointers, and both loops over
  // the options test the button name before using it. A fourth choice needs a larger array.
  std::pair<const char*, const char*> opciones[3];
};
// These texts are what the rows hold, and they differ from the captions: the button shown as
// "Tercero" stores "Nit", and "Ultima Compra" stores "Sugerido". Changing one here would stop rows
// already stored with it from selecting their button.
constexpr Grupo kGrupos[] = {
    {"com_inv_tip_doc", {{"OpEntrada", "Entrada"}, {"OpSalida", "Salida"}, {}}},
    {"com_inv_tip_inf", {{"OpTer", "Nit"}, {"OpBod", "Bodega"}, {"OpNa", "na"}}},
    {"com_inv_obt_cos", {{"OpCosPro", "Promedio"}, {"OpCosUl", "Sugerido"}, {}}},
};

}  // namespace

// Lays out two panels from top to bottom, the second by a running position, and sets the choices a
// new type starts with. The names given to the buttons must match kGrupos, which finds them by
// name when showing and saving.
FRMMAECOMI::FRMMAECOMI() : TipoComprobante("FRMMAECOMI", kColumnas) {
  setCaption("Comprobantes Para Inventarios");
  setSize(640, 600);
  menuArchivo(true);
  marco("CmShape1", {8, 56, 620, 170});
  marco("CmShape2", {8, 232, 620, 320});
  // Without the band the button keeps its default text colour.
  botonGrabar(false);
  for (const char* n : {"CmShape1", "CmShape2"}) shape(n).setEnabled(false);

  rotulo("CmStatic1", {16, 60, 200, 17}, "Información General").setFont({"Arial", 9, true});
  rotulo("LBL-COD", {16, 84, 150, 17}, "Código Comprobante");
  caja("TXT-COD", {170, 82, 60, 21}, 5);
  rotulo("LBL-NOM", {16, 112, 150, 17}, "Nombre del Comprobante");
  caja("TXT-NOM", {170, 110, 380, 21}, 50);
  marca("ChkCtrl", {16, 138, 150, 20}, "Controla Numeración");
  rotulo("LBL-PROX", {170, 140, 100, 17}, "Próximo Número").setVisible(false);
  caja("TXT-PROX", {280, 138, 120, 21}, 12).setNumeric("ZZZZZZZZZZZ9");
  // The starting number of a new type, stored even if numbering is never switched on.
  text("TXT-PROX").setText("1");
  text("TXT-PROX").setVisible(false);
  rotulo("LBL-PLANT", {16, 164, 150, 17}, "Plantilla de Impresión");
  lista("CBO-PLANT", {170, 162, 250, 22});
  // Only files matching this pattern reach the template combo, so this form offers a different set
  // from the sales one.
  archivos("FIL-PLANT", "COMINV*.KWX", "CBO-PLANT");
  marca("ChkSuc", {16, 185, 150, 20}, "Acumular Sucursal",
        "Marque si desea que que el comprobante solicite información de Sucursal");
  marca("ChkCen", {170, 185, 190, 20}, "Acumular Centro de Costos",
        "Marque si desea que que el comprobante solicite información de Centro de Costos");
  marca("ChkProy", {364, 185, 150, 20}, "Acumular Proyecto",
        "Marque si desea que que el comprobante solicite información de Proyecto");
  marca("ChkCtb", {16, 205, 250, 20}, "Generar Movimiento Contable",
        "Marque si las transacciones en inventarios deben generar contabilización");

  rotulo("CmStatic2", {16, 236, 260, 17}, "Comportamiento en Inventarios")
      .setFont({"Arial", 9, true});
  // The frames and their captions are drawn disabled.
  for (const char* n : {"CmStatic1", "CmStatic2"}) label(n).setEnabled(false);
  // The three groups stand at 262, 290 and 318, the automatic code at 346 and the six boxes from
  // 376 to 506. The last one ends at 526, inside the panel, which ends at 552; two more rows would
  // pass its edge.
  int top = 262;
  for (const auto& [lbl, caption, grupo, opciones] : {
           std::tuple{"LBL-TIPOMOV", "Tipo de Movimiento", "FRA-MOV",
                      std::vector<std::tuple<const char*, const char*, const char*>>{
                          {"OpEntrada", "Entrada",
                           "Marque si el Comprobante afecta como Entrada el Inventario"},
                          {"OpSalida", "Salida",
                           "Marque si el Comprobante afecta como Salida el Inventario"}}},
           std::tuple{
               "LBL-INFORMA", "Informante de Movimiento", "FRA-INF",
               std::vector<std::tuple<const char*, const char*, const char*>>{
                   {"OpTer", "Tercero", "Marque si el Comprobante Informa Tercero"},
                   {"OpBod", "Bodega", "Marque si el Comprobante Informa Bodega"},
                   {"OpNa", "Ninguno", "Marque si el Comprobante NO Informa Origen o Destino"}}},
           std::tuple{"LBL-COSTO", "Costo de Movimiento", "FRA-COS",
                      std::vector<std::tuple<const char*, const char*, const char*>>{
                          {"OpCosPro", "Promedio Ponderado",
                           "Marque si el comprobante no acepta costo de movimientos"},
                          {"OpCosUl", "Ultima Compra",
                           "Marque si el Comprobante sugiere costo última compra y acepta costo "
                           "usuario"}}},
       }) {
    rotulo(lbl, {16, top + 2, 150, 17}, caption);
    // Every group has a frame of its own and its buttons are created inside it, which keeps the
    // three choices independent of one another.
    auto& f = add<Frame>(grupo, {170, top, 450, 22});
    f.setBorderless(true);
    f.setBackColor(kPanel);
    // Positions are relative to the frame. Three buttons at 0, 150 and 300, each 145 wide, end at
    // 445 and just fit its 450.
    int left = 0;
    for (const auto& [n, c, tip] : opciones) {
      auto& b = add<OptionButton>(n, {left, 0, 145, 20}, grupo);
      b.setCaption(c);
      b.setToolTip(tip);
      left += 150;
    }
    top += 28;
  }
  // Unless the user chooses otherwise, a new type is saved as "Entrada", "Nit" and "Sugerido".
  // Starting with one button set per group also means that valoresPropios finds a value for each
  // column.
  option("OpEntrada").setValue(true);
  option("OpTer").setValue(true);
  option("OpCosUl").setValue(true);
  rotulo("LBL-AUT", {16, top + 2, 150, 17}, "Comprobante Automáticas");
  // Five characters, the same limit as the voucher code it refers to and as the width in
  // kColumnas.
  caja("TXT-AUT", {170, top, 60, 21}, 5)
      .setToolTip(
          "Digite el ID o Código del comprobante para generación de movimientos en bodegas "
          "automáticas");
  top += 30;
  for (const auto& [n, caption, tip] : {
           std::tuple{"ChkSaldo", "Comprobante Saldo Inicial en Inventarios",
                      "Marque si el comprobante es usado para la generación o captura de saldos "
                      "iniciales de inventario"},
           std::tuple{"ChkCompra", "Comprobante para Compra de Mercancías",
                      "Marque si el comprobante es usado en Procesos de Compra de Mercancías"},
           std::tuple{"ChkFletes", "Comprobante Para Adicionar Fletes a Costo de Mercancías",
                      "Marque si el comprobante es usado en Procesos de Causación de Fletes"},
           std::tuple{"ChkODP", "Comprobante Ordenes de Producción ( No Afecta Inventario)",
                      "Marque si el comprobante es usado en módulo Ordenes de Producción"},
           std::tuple{"ChkEDP", "Comprobante Entradas de Producción",
                      "Marque si el comprobante es usado en módulo Entradas de Producción"},
           std::tuple{"ChkSDP", "Comprobante Consumo Materias Primas",
                      "Marque si el comprobante es usado en módulo de Producción para consumo de "
                      "materias primas"},
       }) {
    marca(n, {16, top, 500, 20}, caption, tip);
    top += 26;
  }

  eventosComunes();
  // Return in the code box loads the stored type with that code, if there is one.
  on("TXT-COD", Event::Return, &FRMMAECOMI::entradaCodigo);
}

// Looks for the button whose text equals the stored one: "Bodega" in com_inv_tip_inf selects
// OpBod. The match is exact, and a text that belongs to no button leaves the group on the choice
// it already had.
void FRMMAECOMI::mostrarPropio(const data::Recordset& rs) {
  for (const Grupo& g : kGrupos) {
    const std::string v = rs[g.columna].str();
    for (const auto& [boton, valor] : g.opciones)
      if (boton && v == valor) option(boton).setValue(true);
  }
}

// Runs at the end of columnasTecleadas, after the table's columns. Nothing added here or in
// kColumnas is a range or class column, so updating a stored inventory type is a single UPDATE
// with no routine call.
void FRMMAECOMI::valoresPropios(std::vector<std::pair<std::string, data::Value>>& v) {
  // Written on each save whatever the options, so a row saved from this form is always flagged
  // with com_inv.
  v.emplace_back("com_inv", 1);
  for (const Grupo& g : kGrupos) {
    // Stays empty when no button of the group is set, and the column is then stored as an empty
    // text rather than left out.
    std::string valor;
    for (const auto& [boton, texto] : g.opciones)
      if (boton && option(boton).value()) valor = texto;
    v.emplace_back(g.columna, valor);
  }
}

}  // namespace teskal::masters
