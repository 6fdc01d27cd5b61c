// The spreadsheet import: the rows the import form left for the user in
// tmpinvimport, each entered as a line through the line-adding procedure.
// A row that cannot be a line is passed over: one the line-adding procedure
// refuses is told by it, one this import refuses (an unknown product or
// warehouse, a lot product without its lot, an unknown VAT code, an
// unreadable expiry date) is named in one message at the end.
// The rows are deleted once read; the lines already in the capture stay.
#include <optional>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/compras/frmcompra.h"
#include "stock/lotes_trabajo.h"

namespace teskal::stock {

using namespace forms;

namespace {

struct FilaImportada {
  long long id = 0;
  std::string codigo, lote, vence, codIva;
  long long bodega = 0;
  int silot = 0, siser = 0;
  Decimal cantidad, costoEx, costo, valor;
};

std::vector<FilaImportada> leer(data::Connection& c) {
  std::vector<FilaImportada> filas;
  data::Recordset rs(c,
                     "SELECT reg, tmp_cod, tmp_bod, tmp_can, tmp_lote, tmp_vence, tmp_vru_ext, "
                     "tmp_vru, tmp_vrt, tmp_silot, tmp_siser, tmp_codiva FROM tmpinvimport "
                     "WHERE usuario = ? AND empresa = ? ORDER BY reg",
                     {linkageUsuario().usuario.trimmed(), linkageEmpresa().codigo.value()});
  for (; !rs.eof(); rs.moveNext()) {
    FilaImportada f;
    f.id = rs["reg"].decimal().toInt64();
    f.codigo = records::Text<20>(rs["tmp_cod"].str()).trimmed();
    f.bodega = rs["tmp_bod"].decimal().toInt64();
    f.cantidad = rs["tmp_can"].decimal();
    f.lote = records::Text<30>(rs["tmp_lote"].str()).trimmed();
    f.vence = rs["tmp_vence"].str();
    f.costoEx = rs["tmp_vru_ext"].decimal();
    f.costo = rs["tmp_vru"].decimal();
    f.valor = rs["tmp_vrt"].decimal();
    f.silot = rs["tmp_silot"].decimal() == Decimal(1) ? 1 : 0;
    f.siser = rs["tmp_siser"].decimal() == Decimal(1) ? 1 : 0;
    f.codIva = records::Text<2>(rs["tmp_codiva"].str()).trimmed();
    filas.push_back(std::move(f));
  }
  return filas;
}

}  // namespace

void FRMCOMPRA::CARGAR_IMPORTADO() {
  std::vector<FilaImportada> filas;
  try {
    filas = leer(conexion_);
  } catch (const data::DbError& e) {
    common::reportDbError("Lee Importados", e);
    return;
  }
  if (filas.empty()) return;
  const bool extranjera = text("txtTasa").value().abs().truncate(2) > Decimal(1);
  std::vector<std::string> rechazos;
  int numero = 0;
  std::size_t agregadas = 0;
  long long leidas = 0;  // the last row dealt with: those after it stay for another try
  for (const FilaImportada& f : filas) {
    const long long previa = leidas;
    leidas = f.id;
    const std::string fila = "Fila " + std::to_string(++numero) + ": ";
    records::Text<20> codigo(f.codigo);
    records::Text<500> resultado;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    VALART(records::Text<3>("INV"), conexion_, linkageEmpresa().codigo, codigo, resultado, valido,
           mensaje);
    if (valido.str() != "S") {
      rechazos.push_back(fila + f.codigo + " " + mensaje.trimmed());
      continue;
    }
    ARTICULO_VAL_T a;
    a.assign(resultado.str());
    BODEGA_VAL_T b;
    b.usuario = linkageUsuario().usuario.str();
    b.tipo_usuario = linkageUsuario().tipo.str();
    records::Digits<4> bodega;
    bodega = f.bodega;
    records::Text<1> bodegaValida("S");
    if (f.bodega > 0 && f.bodega <= 9999)
      VALBOD(records::Text<3>("MOV"), conexion_, linkageEmpresa().codigo, bodega, b, bodegaValida,
             mensaje);
    if (f.bodega <= 0 || f.bodega > 9999 || bodegaValida.str() != "S") {
      rechazos.push_back(fila + "la bodega " + std::to_string(f.bodega) +
                         " no existe o no está autorizado a su uso");
      continue;
    }
    // Year, month and day of the expiry come between any two separators,
    // their eight digits the date as read: a day no calendar has is the
    // lot step's to refuse. Another layout is read as the lot dialog reads
    // a typed date. The date as yyyymmdd, empty for none.
    const std::string venceTexto = common::recortar(f.vence);
    std::optional<std::string> vence;
    if (const std::string d =
            venceTexto.size() == 10
                ? venceTexto.substr(0, 4) + venceTexto.substr(5, 2) + venceTexto.substr(8, 2)
                : std::string();
        !d.empty() && d.find_first_not_of("0123456789") == std::string::npos)
      vence = d;
    else if (const auto leida = fechaLote(venceTexto))
      vence = leida->empty() ? std::string()
                             : leida->substr(0, 4) + leida->substr(5, 2) + leida->substr(8, 2);
    if (!vence) {
      rechazos.push_back(fila + "la fecha de vencimiento \"" + f.vence +
                         "\" no es válida (aaaa/mm/dd)");
      continue;
    }
    if (f.silot == 1 && f.lote.empty()) {
      rechazos.push_back(fila + "el producto " + f.codigo + " controla lotes y no trae lote");
      continue;
    }
    // The row's VAT code as it stands, at its rate: a blank code, or one the
    // company's VAT table lacks, has none.
    const std::string& codIva = f.codIva;
    Decimal porIva = common::impliedValue(a.por, 2);
    if (codIva.empty())
      porIva = Decimal(0);
    else if (codIva != a.art_iva.trimmed()) {
      try {
        data::Recordset iva(conexion_, "SELECT por FROM mae_iva WHERE empresa = ? AND cod = ?",
                            {linkageEmpresa().codigo.value(), codIva});
        porIva = iva.eof() ? Decimal(0) : iva["por"].decimal();
      } catch (const data::DbError& e) {
        common::reportDbError("Lee IVA", e);
        leidas = previa;
        break;
      }
    }

    auto& barras = linkageBarras();
    barras.lote = f.lote;
    barras.vence = vence->empty() ? std::string("00000000") : *vence;
    text("TxtCod").setText(f.codigo);
    text("TxtTipo").setValue(1);
    text("TxtLote").setValue(f.silot);
    text("TxtSerie").setValue(f.siser);
    text("TxtBod").setValue(f.bodega);
    text("TxtCantidad").setValue(f.cantidad);
    text("TxtCostoEx").setValue(f.costoEx);
    text("TxtCostoEx").setVisible(extranjera);
    label("LblCostoEx").setVisible(extranjera);
    text("TxtCosUni").setValue(f.costo);
    text("TxtValor").setValue(f.valor);
    text("TxtCodIva").setText(codIva);
    text("TxtPorIva").setValue(porIva);
    text("TxtPorDesc").setText("");
    text("TxtConc").setText("");
    codigoArt_ = f.codigo;
    codigoRevisado_ = f.codigo;
    loteBarras_ = true;
    const int antes = grid("TABMOV").rows();
    ADICIONAR_REGISTRO();
    if (grid("TABMOV").rows() > antes) ++agregadas;
  }
  try {
    conexion_.execute(
        "DELETE FROM tmpinvimport WHERE usuario = ? AND empresa = ? AND reg <= ?",
        {linkageUsuario().usuario.trimmed(), linkageEmpresa().codigo.value(), leidas});
  } catch (const data::DbError& e) {
    common::reportDbError("Borra Importados", e);
  }
  if (rechazos.empty()) return;
  std::string texto = "Revise estas filas:";
  for (const std::string& r : rechazos) texto += "\n" + r;
  msgBox(texto, "Teskal - Importar Registros", mb::kExclamation);
}

}  // namespace teskal::stock
