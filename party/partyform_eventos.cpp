// PARTYFORM: the events of the fields, lists and grids.
#include "common/validacion/calcular_dv.h"
#include "party/detalle.h"
#include "party/partyform.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"

using namespace teskal;
using party::posiciones;

namespace {
// Windows virtual-key codes, as keyCode brings them.
constexpr int kInsert = 45;
constexpr int kDelete = 46;
constexpr int kF4 = 115;

// The kind's code is the first two characters of the item's text, so the lists must keep it there.
bool esNit(const std::string& item) { return posiciones(item, 1, 2) == "31"; }

}  // namespace

// Only kind 31 has a check digit and a company name. For the others the digit returns to "0" and
// digitoDe_ is emptied with it, or that zero would pass for the computed digit of the earlier
// number.
void PARTYFORM::CBO_TIPO_Click() {
  const bool nit = esNit(combo("CBO-TIPO").text());
  const int color = nit ? control("CBO-TIPO").backColor() : control("LBL-NIT").backColor();
  if (!nit) {
    text("TXT-DV").setText("0");
    digitoDe_.reset();
  }
  for (const char* n : {"TXT-DV", "LBL-RAZONS", "TXT-RAZONS"}) control(n).setEnabled(nit);
  control("TXT-DV").setBackColor(color);
  control("TXT-RAZONS").setBackColor(color);
}

void PARTYFORM::CBO_PAIS_Click() {
  // COMBODEPTO takes no argument, so the chosen code must be stored first. CBO_CIU_Click reuses
  // the same member, which from then on holds the department.
  codigoSeleccion_ = combo("CBO-PAIS").selectedCode();
  COMBODEPTO();
}

void PARTYFORM::CBO_CIU_Click() {
  codigoSeleccion_ = combo("CBO-CIU").selectedCode();
  LISTA_MUNICIPIOS();
  LISTA_ZONASPOSTALES();
}

void PARTYFORM::nitDesdeCaja() {
  auto numero = party::entero(party::numeroTecleado(text("TXT-NIT").text()), 14);
  // Text that gives no number of at most 14 digits, the width of TER_NIT, counts as 0.
  nitConsulta_ = numero.value_or(0);
}

// Leaving the box looks the number up, whatever it is (zero included).
void PARTYFORM::TXT_NIT_Buscar() {
  nitDesdeCaja();
  MOSTRAR_REGISTRO();
}

void PARTYFORM::TXT_DV_GotFocus() {
  if (!esNit(combo("CBO-TIPO").text())) return;
  nitDesdeCaja();
  records::Digits<1> digito;
  CALCULAR_DV(nitConsulta_, digito);
  text("TXT-DV").setText(digito.str());
  // Stored with the digit so that a number changed afterwards can be told from the one it was
  // computed for.
  digitoDe_ = nitConsulta_.value();
}

void PARTYFORM::CHK_IVA_Click() {
  if (mostrando_) return;
  const bool on = check("CHK-IVA").value() == 1;
  for (const char* n : {"GrpRegimen", "RBT-COMUN", "RBT-SIMPLIF"}) control(n).setEnabled(on);
}

void PARTYFORM::CHK_POL_PRECIO_Click() {
  if (mostrando_) return;
  const bool on = check("CHK-POL-PRECIO").value() == 1;
  // Switching the policy off also returns the choice to the first entry; the IVA regime, by
  // contrast, keeps its choice while disabled.
  if (!on) combo("CBO-POL").setListIndex(0);
  control("LBL-pol").setEnabled(on);
  control("CBO-POL").setEnabled(on);
}

void PARTYFORM::LST_VINCD_KeyUp(forms::EventArgs& e) {
  auto& l = list("LST-VINCD");
  if (e.keyCode == kInsert) {
    call("FRMCREAVINCULO");
  } else if (e.keyCode == kDelete) {
    // Starts at zero, so with no entry selected nothing is deleted.
    records::Digits<11> id;
    if (l.listIndex() >= 0) id = l.selectedCode();
    if (id.value() != 0) {
      try {
        // A type a third party holds stays: its links would name no type.
        const auto borrados = conexion_.execute(
            "DELETE FROM ref_tervinculos WHERE vinc_id = ? AND NOT EXISTS "
            "(SELECT 1 FROM tervinculo WHERE tvinc_vincid = ?)",
            {id.value(), id.value()});
        if (borrados == 0)
          mensaje("El vínculo está asignado a terceros y no se puede borrar",
                  "Teskal - Valida proceso", forms::mb::kCritical);
      } catch (const data::DbError& err) {
        errorBaseDatos("Borra Vinculo", err);
      }
    }
  } else {
    // Other keys leave before the rebuild, which would cost the user the ticks already made.
    return;
  }
  // Rebuilt with every entry unchecked, whatever the dialog or the delete did.
  try {
    LISTA_VINCULOS();
  } catch (const data::DbError& err) {
    errorBaseDatos("Abre RecordSet", err);
  }
}

void PARTYFORM::TABSUC_KeyUp(forms::EventArgs& e) {
  auto& g = grid("TABSUC");
  if (e.keyCode == kInsert) {
    g.setRows(g.rows() + 1);
    // With only the heading present, rows() goes from 1 to 2 and the new row is 1.
    const int fila = g.rows() - 1;
    g.setTextMatrix(fila, 0, "0");
    g.setRowCol(fila, 1);
  } else if (e.keyCode == kF4) {
    // Hidden, not removed: the row keeps its cells and the others keep their numbers.
    g.setRowHidden(g.row(), true);
  }
}

void PARTYFORM::TABOTRONIT_KeyUp(forms::EventArgs& e) {
  auto& g = grid("TABOTRONIT");
  if (e.keyCode == kInsert)
    g.setRows(g.rows() + 1);
  else if (e.keyCode == kF4)
    g.setRowHidden(g.row(), true);
}

void PARTYFORM::CMD_SALVAR_Click() {
  const auto& nit = text("TXT-NIT");
  const bool blanco = nit.text().find_first_not_of(' ') == std::string::npos;
  // The blank test comes first, so valorTecleado never sees an empty box. Negative numbers are
  // refused along with zero.
  if (blanco || !(party::valorTecleado(nit.text()) > Decimal())) {
    forms::msgBox("El Número de Identificación debe ser Diferente de 0", tituloMensaje_,
                  forms::mb::kCritical);
    enfocar("TXT-NIT");
    return;
  }
  ALMACENAR_TERCEROS();
}
