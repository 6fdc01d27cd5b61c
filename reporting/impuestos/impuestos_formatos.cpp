// REPORTE-TRI-FORMATOS: a tax form (a code of up to three characters, 300,
// 350) or an exogenous format (1001, 1007 ...) as the company defines it in
// FRMTRIBUTARIA, its finished records from sp_formatos_dian or
// sp_exogenos2019; a form's third parties each open a certificate header.
#include <optional>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/entradas_lista.h"
#include "reporting/impuestos/impuestos.h"
#include "reporting/panel_informes.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

constexpr const char* kSep = "\xC2\xAC";  // "¬", the forms' header separator

std::string hastaBlanco(const std::string& s) { return s.substr(0, s.find(' ')); }

// Year, month and day of a "yyyy/mm/dd" date, each between separators.
std::string partesFecha(const std::string& d) {
  return d.substr(0, 4) + kSep + d.substr(5, 2) + kSep + d.substr(8, 2) + kSep;
}

}  // namespace

bool reporteTriFormatos(PanelInformes& f) {
  const PeriodoInforme p = leerPeriodo(f);
  const std::string elegido = f.combo("CboTipoCom").text();
  const std::string codigo = records::formatMask(entrada::campo(elegido, 145, 4), "x(4)");
  const std::string completo = entrada::campo(elegido, 145, 20);
  const std::string version = entrada::campo(elegido, 170, 5);
  const std::string expedicion = f.datePicker("DTPicker3").value();
  if (common::sinBlancosFinales(codigo).empty()) {
    // The run names its data file first: a run that stops here has taken
    // its name too.
    common::nombreArchivoInforme('R');
    forms::msgBox(kSinFormato, kTituloParametros, forms::mb::kCritical);
    return false;
  }
  const bool exogeno = completo.size() > 3;
  const std::string plantilla = exogeno ? std::string("exogena2019.kwx")
                                        : std::string("DIAN-")
                                              .append(hastaBlanco(codigo))
                                              .append("-")
                                              .append(hastaBlanco(version))
                                              .append(".KWX");
  const std::uint64_t empresa = linkageEmpresa().codigo.value();
  // The hourglass only once the form has rows.
  Informe informe = informeEstado(plantilla.c_str());
  informe.reloj = common::Informe::Reloj::propio;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    a.escribir(RegistroInforme().agregar("|titulo|FORMATO ").agregar(codigo).agregar("|"));
    data::Recordset rs;
    camposInformes().metodoError = "OpenRS";
    // The statement goes to the server in lower case, its code and version too.
    if (exogeno)
      rs.openForwardOnly(
          f.conexion(), "call sp_exogenos2019(?, ?, ?, ?, ?)",
          {empresa, p.inicial, p.final_, common::enMinusculas(common::sinBlancosFinales(codigo)),
           common::enMinusculas(common::sinBlancosFinales(version))});
    else
      rs.openForwardOnly(f.conexion(), "call sp_formatos_dian(?, ?, ?, ?)",
                         {empresa, p.inicial, p.final_, common::enMinusculas(codigo)});
    std::optional<forms::BusyPointer> reloj;
    if (!rs.eof()) reloj.emplace();
    auto& paso = camposInformes().metodoError;
    const auto campo = [&](const char* nombre) {
      paso = nombre;
      return rs[nombre];
    };
    const auto& o = linkageOtrosEmpresa();
    const auto& e = linkageEmpresa();
    std::int64_t anterior = 0;
    std::uint64_t certificado = 1;
    for (; !rs.eof(); common::filaSiguiente(rs)) {
      if (!exogeno) {
        const std::int64_t nit = campo("tmp_num_nit").int64();
        const std::string municipio = campo("tmp_mun_nom").str(30);
        const std::string depto = campo("tmp_dep_cod").str(2);
        const std::string mun = campo("tmp_mun_cod").str(3);
        const std::string registro = sinSaltos(campo("registro").str());
        if (nit != anterior) {
          const std::string n = records::formatMask(Decimal(certificado), "9(9)");
          if (certificado > 1)
            a.escribir(
                RegistroInforme().agregar(kSep).agregar("pagina").agregar(kSep).agregar(n).agregar(
                    kSep));
          a.escribir(RegistroInforme()
                         .agregar(kSep)
                         .agregar("retenedor")
                         .agregar(kSep)
                         .agregar(n)
                         .agregar(kSep)
                         .agregar(o.nit.str())
                         .agregar(kSep)
                         .agregar(o.dv.str())
                         .agregar(std::string(kSep) + kSep + kSep + kSep + kSep)
                         .agregar(e.nombre.str() + e.texto.str(), 150)
                         .agregar(kSep));
          a.escribir(RegistroInforme()
                         .agregar(kSep)
                         .agregar("trabajador")
                         .agregar(kSep)
                         .agregar(registro, 888));
          a.escribir(RegistroInforme()
                         .agregar(kSep)
                         .agregar("periodo")
                         .agregar(kSep)
                         .agregar(partesFecha(p.inicial))
                         .agregar(partesFecha(p.final_))
                         .agregar(partesFecha(expedicion))
                         .agregar(municipio)
                         .agregar(kSep)
                         .agregar(depto)
                         .agregar(kSep)
                         .agregar(mun)
                         .agregar(kSep));
          ++certificado;
          anterior = nit;
        }
        a.escribir(RegistroInforme().agregar(registro));
      } else {
        a.escribir(RegistroInforme().agregar(sinSaltos(campo("registro").str())));
      }
      // A failure at the move names the column read last.
    }
    // An empty form is a result too: the template and the title are written.
    return 1;
  });
}

}  // namespace teskal::reporting
