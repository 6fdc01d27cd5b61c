// The shareholders' credit movements: the receipts that paid instalments of
// the company's credits in a range, each with the part of its instalment,
// interest and late interest that falls to every shareholder of the credit's
// policy. The routine selects and splits them; the report only breaks the
// rows by shareholder (a heading, the movements, a total of the shares) in
// the order they come, so rows of one shareholder apart form two groups.
#include "platform/records/mask.h"
#include "reporting/creditos/creditos.h"
#include "reporting/formato_informe.h"

namespace teskal::reporting {
namespace {

// The participation as ZZ9.99, its third decimal dropped.
std::string participacionAccionista(const Decimal& por) {
  return records::formatMask(por.abs().truncate(2), "ZZ9.99");
}

struct GrupoAccionista {
  std::string clave = "989898989898989898";  // no shareholder's id yet
  bool abierto = false;
  std::string nombre;  // 200
  Decimal cuota, interes, mora;
};

void totalAccionista(ArchivoInforme& a, const GrupoAccionista& g) {
  RegistroInforme r;
  r.agregar("|totsocio|").agregar(g.clave).agregar("|").agregar(g.nombre).agregar("|");
  for (const Decimal* v : {&g.cuota, &g.interes, &g.mora})
    r.agregar(cifrasCredito(*v, 18)).agregar("|");
  a.escribir(r);
}

}  // namespace

bool reporteCredAccionistas(PanelInformes& f) {
  const auto [desde, hasta] = rangoCreditos(f);
  SentenciaListado s;
  s.texto = "call sp_reporte_cred_accionistas(?, ?, ?)";
  s.valores = {empresaListado(), data::Value(desde), data::Value(hasta)};
  const RegistroInforme empresa = registroEmpresaCreditos(desde, hasta);
  return ejecutarInforme(f, informeListado("CREDACCIONISTAS"), [&](ArchivoInforme& a) {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), s.texto, s.valores);
    GrupoAccionista g;
    std::size_t n = 0;
    for (; !rs.eof(); common::filaSiguiente(rs), ++n) {
      if (n == 0) a.escribir(empresa);
      const std::string tdoc = textoListado(rs, "tmp_tdoc", 5);
      const std::string ndoc = textoListado(rs, "tmp_ndoc", 20);
      const std::string fdoc = textoListado(rs, "tmp_fdoc", 10);
      const std::string cliente = cifrasCredito(numeroListado(rs, "tmp_cli_nit"), 18);
      const std::string nomCliente = textoListado(rs, "nom_cli", 100);
      const std::string credito = textoListado(rs, "tmp_num_cre", 10);
      const std::string cuota = textoListado(rs, "tmp_num_cta", 10);
      const Decimal valores[] = {numeroListado(rs, "tmp_val_cta"), numeroListado(rs, "tmp_val_int"),
                                 numeroListado(rs, "tmp_val_mor")};
      const std::string socio = cifrasCredito(numeroListado(rs, "tmp_pol_nit"), 18);
      const std::string nomSocio = textoListado(rs, "nom_acc", 100);
      const Decimal por = numeroListado(rs, "tmp_pol_par");
      const Decimal partes[] = {numeroListado(rs, "tmp_pol_cta"), numeroListado(rs, "tmp_pol_int"),
                                numeroListado(rs, "tmp_pol_mor")};
      // A move that fails names the last column.
      camposInformes().metodoError = "tmp_pol_mor";
      if (socio != g.clave) {
        if (g.abierto) totalAccionista(a, g);
        a.escribir(RegistroInforme()
                       .agregar("|socio|")
                       .agregar(socio)
                       .agregar("|")
                       .agregar(nomSocio)
                       .agregar("|"));
        g.clave = socio;
        g.nombre = enAncho(nomSocio, 200);
        g.cuota = g.interes = g.mora = Decimal();
        g.abierto = true;
      }
      RegistroInforme r;
      r.agregar("|detalle|");
      for (const std::string* c : {&tdoc, &ndoc, &fdoc, &cliente, &nomCliente, &credito, &cuota})
        r.agregar(*c).agregar("|");
      for (const Decimal& v : valores) r.agregar(cifrasCredito(v, 18)).agregar("|");
      for (const Decimal& v : partes) r.agregar(cifrasCredito(v, 18)).agregar("|");
      r.agregar(participacionAccionista(por)).agregar("|");
      a.escribir(r);
      // Each share is held as its whole, unsigned 18 digits, and added as held.
      const auto campo = [](const Decimal& v) { return ultimosDigitos(v.abs().truncate(0), 18); };
      g.cuota += campo(partes[0]);
      g.interes += campo(partes[1]);
      g.mora += campo(partes[2]);
    }
    if (g.abierto) totalAccionista(a, g);
    return n;
  });
}

}  // namespace teskal::reporting
