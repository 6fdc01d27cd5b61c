// IMPMOVFACPH: an accounting voucher laid out as a bill to its third party:
// the party's address and tax regime, its payable lines ("pag": the account,
// the control document and its due date, the total in figures and words)
// and the lines it bills ("det").
#include <string>
#include <vector>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impmov_comun.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

using namespace impven;
using records::Digits;
using records::Text;

// What the payable lines leave: the last one's account and document.
struct Pagable {
  std::string cta, nombre, tipdoc, num, vence;
  void anadir(Registro& r) const {
    r.campo(cta, 20).campo(nombre, 100).campo(tipdoc, 5).campo(num, 20).campo(vence, 10);
  }
};

}  // namespace

void CLSIMPDOC::IMPMOVFACPH(const Text<200>& conexion, const Digits<9>& empresa,
                            const Text<5>& tipo, const Text<18>&, const Digits<8>& fecha,
                            const LINKAGE_LOGO_EMPRESA_T&, const Digits<11>& id, Text<256>& kwd) {
  kwd.clear();
  const std::string anio = anioDe(fecha.str());
  data::Connection conn(conexion.trimmed());
  const TipoComprobante t = leerTipo(conn, empresa.value(), tipo.str());
  const Empresa e = leerEmpresa(conn, empresa.value());
  data::Recordset rs(conn, data::substituteYear(impmov::kConsulta, anio),
                     {empresa.value(), id.value()});

  ArchivoVenta archivo;
  archivo.plantilla(t.plantilla);
  archivo.escribir(registroEmpresa(e));
  if (!rs.eof()) {
    const std::string pagadoA = mascara(rs["pagado_a"].decimal(), kNit);
    const std::string nombre = rs["pagado_a_nombre"].str();
    const std::string elaboro = rs["mov_elaboro"].str(), reviso = rs["mov_reviso"].str(),
                      aprobo = rs["mov_aprobo"].str(), creo = rs["crea_usuario"].str(),
                      imprime = rs["imp_usuario"].str();
    Registro cliente("|CLIENTE|");
    archivo.escribir(Registro("|COMPROBA|")
                         .campo(rs["mov_tipo"].str(), 5)
                         .campo(rs["com_nom"].str(), 100)
                         .campo(rs["mov_num"].str(), 20)
                         .campo(rs["mov_fec"].str(), 10)
                         .campo(rs["estado"].str(), 10));
    cliente.libre(pagadoA).campo(nombre, 100);
    const std::string concepto = rs["mov_concepto"].str();
    const std::string dir = rs["cli_dir"].str(), tel = rs["cli_tel"].str(),
                      ciu = rs["cli_ciu"].str(), regimen = rs["cli_regimen"].str();

    // The header pass: the total and the last payable line; the bill's lines
    // are kept for the detail pass.
    Decimal total;
    Pagable pag;
    std::vector<std::string> detalles;
    impmov::Firmante firmante{pagadoA, nombre};
    for (; !rs.eof(); rs.moveNext()) {
      const std::string tiplin = rs["lmov_tiplin"].str();
      const Decimal deb = rs["lmov_debito"].decimal(), cre = rs["lmov_credito"].decimal();
      if (es(tiplin, "pag")) {
        pag = {rs["lmov_cta"].str(), rs["puc_nom"].str(), rs["ldoc_tipdoc"].str(),
               rs["ldoc_num"].str(), rs["ldoc_vence"].str()};
        total += cre - deb;
      } else if (es(tiplin, "det")) {
        detalles.push_back(impmov::detalle(rs));
        firmante.tomarDe(rs);
      }
    }
    const std::string palabras = enLetras(total);
    cliente.libre(mascara(total, kConSigno)).campo(concepto, 150);
    cliente.libre(tramo(palabras, 1, 90)).libre(tramo(palabras, 91, 90));
    pag.anadir(cliente);
    cliente.campo(dir, 30).campo(tel, 20).campo(ciu, 20).campo(regimen, 10);
    archivo.escribir(cliente);
    for (const std::string& d : detalles) archivo.linea(d);
    Registro final_("|FINAL|");
    final_.campo(elaboro, 20).campo(reviso, 20).campo(aprobo, 20);
    final_.libre(firmante.id).campo(firmante.nombre, 100);
    final_.libre(tramo(palabras, 1, 90)).libre(tramo(palabras, 91, 90));
    pag.anadir(final_);
    archivo.escribir(final_);
    archivo.escribir(Registro("|USUARIO|").campo(creo, 20).campo(imprime, 50));
  }
  archivo.escribir(Registro("|PIEDEPAG|").libre(t.usuario));
  kwd = archivo.terminar();
}

}  // namespace teskal::printkit
