/*
 * Presents a unit model's kind, area, coefficient and administration value, and turns them to and
 * from columns of proph_mae_coef. The constructor builds the controls; the three overrides fill
 * the kind list, show a stored row and hand back the values to store. They share one convention:
 * the kind travels as two digits at position 51 of the list item. The list has to be loaded before
 * a row is shown, because the stored kind is looked up among its items.
 */
#include "masters/sectores/frmmaecoe.h"

#include "common/forms/item_fijo.h"
#include "masters/sectores/inmuebles_listas.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using common::itemFijo;
using common::parteItem;
using common::seleccionarItem;

using namespace forms;

namespace {

// Brings a kind to two digits, so "5" and "05" compare equal in the list, the shown row and the
// saved value. Blank gives an empty string, which keeps "no kind" apart from kind 0.
std::string tipo2(std::string_view codigo) {
  if (codigo.find_first_not_of(' ') == std::string_view::npos) return "";
  records::Digits<2> d;
  try {
    d = codigo;
  } catch (const std::invalid_argument&) {
    // A stored kind that is not a number matches no item.
    return "";
  }
  return d.str();
}

}  // namespace

FRMMAECOE::FRMMAECOE() : MaestroOrganizacion("FRMMAECOE", "proph_mae_coef", false, false) {
  setCaption("Modelos de Inmuebles y Coeficientes");
  setSize(600, 330);
  declararComunes({567, 220, "AMCButton1", false, true, false, true, true});
  // Any length is typed: the code is the first 5 characters, the name the
  // first 80 stored.
  text("TXT-COD").setMaxLength(0);
  text("TXT-NOM").setMaxLength(0);
  // Its Part hands nothing back through the close box: the opening leaves
  // the shared record as it was.
  respuestaSinBlanquear();
  columnaNombre("nom", 80, 40);
  codigoSiempreAbierto();
  label("LBL-COD").setCaption("Código Modelo Inmueble");
  text("TXT-COD").setToolTip("Digite un código identificador del tipo de inmueble");
  label("LBL-NOM").setCaption("Nombre Modelo Inmueble");
  text("TXT-NOM").setToolTip("Nombre completo del tipo de inmueble");
  struct Numero {
    const char* etiqueta;
    const char* caption;
    const char* caja;
    const char* tip;
    const char* mascara;
    int top;
  };
  add<Label>("LBL-TIPO", {22, 148, 170, 22}).setCaption("Tipo de Inmueble");
  add<ComboBox>("CBO-TIPO", {192, 148, 300, 22})
      .setToolTip("Seleccione tipo de inmueble del modelo");
  for (const Numero& n : {
           Numero{"LBL-AREA", "Area Mts²", "TXT-AREA",
                  "Digite el área en Mts² del modelo de inmueble", "ZZ,ZZZ,ZZ9.99", 173},
           Numero{"LBL-COE", "Coeficiente de Propiedad", "TXT-COE",
                  "Digite el coeficiente de propiedad para los inmuebles del modelo", "ZZ9.999",
                  198},
           Numero{"LBL-VAL", "Valor Administración", "TXT-VAL",
                  "Digite el valor de administración para los inmuebles del modelo",
                  "ZZZ,ZZZ,ZZZ,ZZ9.99", 223},
       }) {
    add<Label>(n.etiqueta, {22, n.top, 170, 22}).setCaption(n.caption);
    auto& caja = add<TextBox>(n.caja, {192, n.top, 160, 22});
    caja.setNumeric(n.mascara);
    caja.setAlignment(Align::Right);
    caja.setToolTip(n.tip);
    caja.setValue(Decimal());
  }
}

void FRMMAECOE::cargarListas() {
  cargar("CBO-TIPO", "Carga Tipos de Inmueble", "SELECT cod, nom FROM ref_tipoinm ORDER BY nom", {},
         [](const data::Recordset& rs) {
           // The name is cut at 50 characters so that it ends just before the kind: "Apartamento"
           // starts at 1 and "01" at 51.
           return itemFijo({{1, rs["nom"].str(50)}, {51, tipo2(rs["cod"].str())}});
         });
}

// A blank or non-numeric kind selects nothing. Neither does a kind absent from the list, such as
// "42", and saving that model then stores "00".
void FRMMAECOE::mostrarFila(const data::Recordset& rs) {
  const std::string tipo = tipo2(rs["tipo_inm"].str());
  if (!tipo.empty()) seleccionarItem(combo("CBO-TIPO"), 51, 2, tipo);
  text("TXT-AREA").setValue(rs["area"].decimal());
  text("TXT-COE").setValue(rs["coeficiente"].decimal());
  text("TXT-VAL").setValue(rs["valor"].decimal());
}

FRMMAECOE::Columnas FRMMAECOE::columnas() {
  // No kind chosen is kind 0; the numbers lose their sign and what their column cannot hold.
  const std::string tipo = tipo2(parteItem(combo("CBO-TIPO").text(), 51, 2));
  // Digits past the limit are dropped, not rounded: with three decimals 1.2379 becomes 1.237, and
  // -350000 becomes 350000.
  auto numero = [this](const char* caja, int decimales) {
    return text(caja).value().abs().truncate(decimales);
  };
  return {
      {"tipo_inm", tipo.empty() ? std::string("00") : tipo},
      {"area", numero("TXT-AREA", 2)},
      {"coeficiente", numero("TXT-COE", 3)},
      {"valor", numero("TXT-VAL", 2)},
  };
}

}  // namespace teskal::masters
