// FRMMAEPUC: the display of a stored account.
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/forms/item_fijo.h"
#include "masters/organizacion/frmmaepuc.h"
#include "masters/organizacion/frmmaepuc_campos.h"
#include "platform/data/db_error.h"

using namespace teskal;
using namespace masters::puc;

namespace {
// Selects the item with that hidden code; with none, the selection stays.
void elegirOculto(forms::ItemList& lista, const std::string& codigo) {
  if (const int i = lista.findCode(codigo); i >= 0) lista.setListIndex(i);
}
}  // namespace

void FRMMAEPUC::MOSTRAR_REGISTRO() {
  const char* paso = "Abre RS";
  try {
    data::Recordset rs(conexion_,
                       "SELECT teskalmskcod(puc_cod, puc_desc) AS msk_cod, mae_puc.* FROM mae_puc "
                       "WHERE empresa = ? AND puc_ano = ? AND puc_cod = ?",
                       {linkageEmpresa().codigo.value(), linkagePucAno().ano.value(),
                        codigoGuardado(entrada_.codigo)});
    if (rs.eof()) return;
    paso = "Lee Primer Registro";
    pucCod_ = rs["puc_cod"].str();
    pucDesc_ = rs["puc_desc"].str();
    pucNomNiif_ = rs["puc_nom_niif"].str();
    option(rs["puc_nat"].str() == "Deb" ? "OptDeb" : "OptCre").setValue(true);
    const std::string gru = rs["puc_gru"].str();
    option(gru == "Bal" ? "OptBal" : gru == "GyP" ? "OptGyP" : "OptOrd").setValue(true);
    const std::string gyp = rs["puc_grugyp"].str();
    if (gyp == "Bru" || gyp == "Ope" || gyp == "Net") {
      option(gyp == "Bru" ? "OptRbru" : gyp == "Ope" ? "OptROp" : "OptRNet").setValue(true);
    } else {
      for (const char* n : {"OptRbru", "OptROp", "OptRNet"}) option(n).setValue(false);
    }
    option(rs["puc_ma"].str() == "May" ? "OptMay" : "OptAux").setValue(true);

    auto& codigo = text("TXT-COD");
    codigo.setText(rs["msk_cod"].str());
    for (const Campo& c : kTextos) text(c.control).setText(rs[c.columna].str());
    codigo.setReadOnly(true);
    codigo.setTabStop(false);
    text("TXT-NOM").setFocus();

    for (const Campo& c : kBanderas) {
      const std::string_view n(c.control);
      if (n == "Chk-Tipo-Cajapag" && rs["puc_tipo_caja"].int64() == 0) continue;
      if (n == "Chk-Tipo-Bancorec" && rs["puc_tipo_banco"].int64() == 0) continue;
      check(c.control).setValue(rs[c.columna].int64() ? 1 : 0);
    }
    for (const Numero& n : kNumeros) text(n.control).setValue(rs[n.columna].decimal());

    elegirOculto(combo("CboImpuesto"), records::Text<11>(rs["puc_tipoimp"].str()).trimmed());
    common::seleccionarItem(combo("CboExoFormato"), 1, 4, rs["puc_exoformato"].str());
    common::seleccionarItem(combo("CboExoConcepto"), 1, 4, rs["puc_exoconcepto"].str());
    common::seleccionarItem(combo("CboExoValor"), 200, 1, rs["puc_exovalor"].str());
    for (const char* n : {"puc_300", "puc_350"}) {
      // The line number and the blanks after it.
      const std::string renglon = renglonItem(rs[n].int64()) + "  ";
      common::seleccionarItem(combo(std::string_view(n) == "puc_300" ? "Cbo300" : "Cbo350"), 1,
                               renglon.size(), renglon);
    }
    const std::string acumula = rs["puc_exotipoacum"].str();
    if (acumula == "D") option("OptValDeb").setValue(true);
    if (acumula == "C") option("OptValCre").setValue(true);
    if (acumula == "T") option("OptValSF").setValue(true);

    codigo.setBackColor(label("LBL-COD").backColor());
    SEGUN_TIPO_BANCO();
    SEGUN_TIPO_IMPUESTO();
    mostrada_ = true;
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
  }
}
