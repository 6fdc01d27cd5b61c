// The withholding certificates, REPORTE-TRI-CERRF (one certificate per third
// party with the total in words, the issue date and the company's city) and
// their settlement, REPORTE-TRI-LIQCERRF (each line marked "Revisar Bases"
// when its computed value and the value withheld differ by 1000.00 or more),
// both one call of sp_reporte_certificados.
#include <cctype>

#include "common/session/session_records.h"
#include "common/text/convnum.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/condicion_terceros.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/impuestos/impuestos.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

struct FilaCertificado {
  std::string cuenta;        // 20
  std::string nombreCuenta;  // 100
  long long tercero = 0;
  std::string dv;      // 1
  std::string nombre;  // 100
  Decimal base, tasa, valor, calculado, diferencia;
};

FilaCertificado leerFilaCertificado(data::Recordset& rs, bool conDv) {
  auto& paso = camposInformes().metodoError;
  const auto campo = [&](const char* nombre) {
    paso = nombre;
    return rs[nombre];
  };
  FilaCertificado x;
  x.cuenta = campo("lmov_cta").str(20);
  x.nombreCuenta = campo("puc_nom").str(100);
  const std::int64_t t = campo("lmov_ter").int64();
  x.tercero = t < 0 ? -t : t;
  if (conDv) x.dv = campo("ter_dv").str(1);
  x.nombre = campo("ter_nombre").str(100);
  x.base = campo("lbas_base").decimal();
  x.tasa = campo("lbas_por").decimal().abs();
  x.valor = campo("lmov_valor").decimal();
  x.calculado = campo("lmov_calculado").decimal();
  x.diferencia = campo("lmov_diferencia").decimal();
  return x;
}

// The characters (not bytes) desde..desde+n-1 of a UTF-8 text, blank-filled.
std::string caracteres(const std::string& s, std::size_t desde, std::size_t n) {
  std::size_t i = 0, c = 0;
  const auto avanzar = [&] {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  };
  while (i < s.size() && c < desde) avanzar(), ++c;
  const std::size_t inicio = i;
  while (i < s.size() && c < desde + n) avanzar(), ++c;
  return records::formatMask(s.substr(inicio, i - inicio),
                             std::string("x(").append(std::to_string(n)).append(")"));
}

std::string enLetrasCertificado(const Decimal& v) {
  records::Text<180> letras;
  records::Num<16, 2> monto;
  monto = v;
  CONVNUM(letras, monto);
  return letras.str();
}

std::string idCertificado(long long tercero) {
  records::Digits<18> nit;
  nit = static_cast<std::uint64_t>(tercero);
  return editarNit(nit);
}

struct Certificados {
  bool liquidacion;
  std::string_view almacenado;
};

bool certificados(PanelInformes& f, const Certificados& c) {
  const std::string tipo = records::formatMask(f.combo("CboTipCer").text(), "x(20)");
  if (common::sinBlancosFinales(tipo).empty()) {
    // The run names its data file before it reads the panel: a run that
    // stops at the kind has taken its name too.
    common::nombreArchivoInforme('R');
    forms::msgBox(kSinTipoCertificado, kTituloParametrosReportes, forms::mb::kCritical);
    return false;
  }
  const PeriodoInforme p = leerPeriodo(f);
  const std::string expedicion = f.datePicker("DTPicker3").value();
  // The party clause: each id as typed up to its last non-blank, leading
  // blanks kept, and one blank after the bracket.
  const IdsTerceros ids = idsTerceros(records::formatMask(f.text("TxtTer").text(), "x(500)"),
                                      EntradasNoNumericas::Omitir);
  std::string filtro;
  for (std::size_t i = 0; i < ids.entradas.size(); ++i)
    filtro += (i == 0 ? " AND ( lmov_ter = " : " OR lmov_ter = ") + ids.entradas[i];
  if (!filtro.empty()) filtro += ") ";
  const std::uint64_t empresa = linkageEmpresa().codigo.value();
  const auto bajo = [](std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  Informe informe = informeEstado(c.liquidacion ? "CTBTRILIQCERRF" : "CTBTRICERRF");
  informe.reloj =
      common::Informe::Reloj::alPrimerRegistro;  // the certificates' only once rows are known
  informe.programaSinRegistros = true;           // no rows: no message, the program all the same
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    camposInformes().metodoError = "OpenRS";
    rs.openForwardOnly(f.conexion(),
                       std::string("call ").append(c.almacenado).append("(?, ?, ?, ?, ?)"),
                       {empresa, p.inicial, p.final_, bajo(filtro), bajo(tipo)});
    if (rs.eof()) return 0;
    const auto& d = datosEmpresaInforme();
    if (!c.liquidacion && f.check("ChkLogo").value() == 1)
      a.escribir(RegistroInforme()
                     .agregar("|LOGO|")
                     .agregar(common::sinBlancosFinales(linkageLogoEmpresa().ruta.str()))
                     .agregar("|"));
    RegistroInforme e = registroEmpresa();
    e.agregar("|");
    if (!c.liquidacion)
      e.agregar(d.nit.str())
          .agregar("|")
          .agregar(d.dv.str())
          .agregar("|")
          .agregar(d.direccion.str(), 50)
          .agregar("|")
          .agregar(d.telefono.str(), 30)
          .agregar("|")
          .agregar(d.municipio.str(), 30)
          .agregar("|");
    e.agregar(p.inicial).agregar("|").agregar(p.final_).agregar("|");
    if (!c.liquidacion) e.agregar(std::string(150, ' ')).agregar("|").agregar(tipo).agregar("|");
    a.escribir(e);
    escribirNitEmpresa(a);
    std::size_t filas = 0;
    long long anterior = -1;
    std::string id, nombre;
    Decimal total;
    const auto cerrar = [&] {
      RegistroInforme r;
      if (c.liquidacion) {
        r.agregar("|totcuenta|")
            .agregar(id)
            .agregar("|")
            .agregar(nombre, 100)
            .agregar("|")
            .agregar(saldoMostrado(total))
            .agregar("|");
      } else {
        const std::string letras = enLetrasCertificado(total);
        r.agregar("|totcli||")
            .agregar(saldoMostrado(total))
            .agregar("|")
            .agregar(caracteres(letras, 0, 90))
            .agregar("|")
            .agregar(caracteres(letras, 90, 90))
            .agregar("|")
            .agregar(expedicion, 10)
            .agregar("|")
            .agregar(d.municipio.str(), 30)
            .agregar("|");
      }
      a.escribir(r);
    };
    for (; !rs.eof(); ++filas) {
      const FilaCertificado x = leerFilaCertificado(rs, !c.liquidacion);
      if (filas == 0 || x.tercero != anterior) {
        if (filas > 0) cerrar();
        anterior = x.tercero;
        id = idCertificado(x.tercero);
        nombre = x.nombre;
        total = Decimal();
        RegistroInforme r;
        r.agregar("|tercero|").agregar(id).agregar("|");
        if (!c.liquidacion) r.agregar(x.dv, 1).agregar("|");
        a.escribir(r.agregar(x.nombre, 100).agregar("|"));
      }
      total += x.valor;
      RegistroInforme r;
      r.agregar("|cuenta|")
          .agregar(x.cuenta, 20)
          .agregar("|")
          .agregar(x.nombreCuenta, 100)
          .agregar("|")
          .agregar(saldoMostrado(x.base))
          .agregar("|")
          .agregar(tasaCertificado(x.tasa))
          .agregar("|")
          .agregar(saldoMostrado(x.valor))
          .agregar("|");
      if (c.liquidacion) r.agregar(revisarBases(x.diferencia)).agregar("|");
      a.escribir(r);
      // A failed move names the column read last; one passed over ends the
      // walk here and the last group is still closed.
      common::filaSiguiente(rs);
    }
    cerrar();
    return filas;
  });
}

}  // namespace

std::string tasaCertificado(const Decimal& v) {
  std::string r(1, ' ');
  r += records::formatMask(v.abs(), "ZZ9.999");
  return r;
}

std::string revisarBases(const Decimal& diferencia) {
  const Decimal limite(1000);
  return diferencia > -limite && diferencia < limite ? std::string(20, ' ')
                                                     : "Revisar Bases       ";
}

bool reporteTriCerrf(PanelInformes& f) {
  return certificados(f, {false, "sp_reporte_certificados"});
}

bool reporteTriLiqCerrf(PanelInformes& f) {
  return certificados(f, {true, "sp_reporte_certificados"});
}

}  // namespace teskal::reporting
