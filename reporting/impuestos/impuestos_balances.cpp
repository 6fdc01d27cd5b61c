// The official books on the report builder: REPORTE-OFI-IYB, the inventory
// and balances book of a year (classes 1 to 3 with their final balances, the
// third parties of the accounts the chart marks for it), on "SP-BALPRU-TER";
// REPORTE-OFI-MYB, the ledger and balances book of one level, its balances
// split into debit and credit columns, on "SP-BALPRU".
#include <map>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/impuestos/impuestos.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// The run's rows whose code is an account of the year's chart, with the
// chart's mark for this book; headings before the accounts under them, an
// account's own row before its third parties, these by name.
constexpr const char* kLeerIyb =
    "SELECT r.temp_cod, r.temp_ter, p.puc_ter_iyb, r.temp_nom, r.temp_nat, r.temp_ma, "
    "r.temp_sumdesc, r.temp_niv, r.temp_sa, r.temp_db, r.temp_cr, r.temp_sf FROM rep_balpru_ter r "
    "JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ? AND p.puc_cod = RPAD(r.temp_cod, 20, '0') "
    "WHERE r.corrida = ? ORDER BY r.temp_cod, r.temp_ma DESC, r.temp_nom";
constexpr const char* kLeerMyb =
    "SELECT temp_cod, temp_nom, temp_nat, temp_ma, temp_sumdesc, temp_niv, temp_sa, temp_db, "
    "temp_cr, temp_sf FROM rep_balpru WHERE corrida = ? AND temp_niv = ? ORDER BY temp_cod";

struct FilaLibro {
  std::string codigo;  // 20
  long long tercero = -1;
  int marcaIyb = 0;
  std::string nombre;      // 100
  std::string naturaleza;  // 3
  std::string mayor;       // 3
  int nivel = 0;
  Decimal anterior, debito, credito, final_;
};

FilaLibro leerFilaLibro(data::Recordset& rs, bool iyb) {
  auto& paso = camposInformes().metodoError;
  const auto campo = [&](const char* nombre) {
    paso = nombre;
    return rs[nombre];
  };
  FilaLibro x;
  x.codigo = campo("temp_cod").str(20);
  if (iyb) {
    x.tercero = campo("temp_ter").int64();
    x.marcaIyb = static_cast<int>(campo("puc_ter_iyb").int64());
  }
  x.nombre = campo("temp_nom").str(100);
  x.naturaleza = campo("temp_nat").str(3);
  x.mayor = campo("temp_ma").str(3);
  campo("temp_sumdesc");
  const std::int64_t nivel = campo("temp_niv").int64();
  x.nivel = static_cast<int>(nivel < 0 ? -nivel : nivel);
  x.anterior = campo("temp_sa").decimal();
  x.debito = campo("temp_db").decimal().abs();
  x.credito = campo("temp_cr").decimal().abs();
  x.final_ = campo("temp_sf").decimal();
  return x;
}

std::string nivelBlancos(int nivel) { return std::string(static_cast<std::size_t>(nivel), ' '); }

void escribirNivelPeriodo(ArchivoInforme& a, const std::string& cola) {
  RegistroInforme e = registroEmpresa();
  a.escribir(e.agregar("|").agregar(cola));
  escribirNitEmpresa(a);
}

// The level box as a number without sign.
std::int64_t nivelDelPanel(PanelInformes& f) {
  return f.text("TxtNivel").value().abs().truncate(0).toInt64() % 1000000000;
}

}  // namespace

bool reporteOfiIyb(PanelInformes& f) {
  const int anio = static_cast<int>(f.text("TxtAno").value().abs().truncate(0).toInt64() % 10000);
  const std::string ano = records::formatMask(Decimal(anio), "9999");
  const std::string desde = std::string(ano) + "/01/01", hasta = std::string(ano) + "/12/31";
  // The closing counts: an official book shows the year as it was closed.
  CorridaEstado corrida(f);
  if (!corrida.correr("SP-BALPRU-TER", desde, hasta, "1", "39999999999999999999", "")) return false;
  const std::uint64_t empresa = linkageEmpresa().codigo.value();
  return ejecutarInforme(f, informeEstado("CTBOFIIB"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    camposInformes().metodoError = "OpenRS";
    rs.openForwardOnly(f.conexion(), kLeerIyb, {empresa, anio, corrida.clave()});
    if (rs.eof()) return 0;
    escribirNivelPeriodo(a, std::string(ano) + "|");
    struct Grupo {
      std::string nombre;  // 60
      Decimal final_;
    };
    std::map<int, Grupo> grupos;  // by level, as deep as the chart goes
    Decimal sa, db, cr, sf;
    int anterior = 0;
    std::size_t filas = 0;
    const auto cerrar = [&](int hasta) {
      for (int l = anterior - 1; l >= hasta; --l)
        a.escribir(RegistroInforme()
                       .agregar("|total|")
                       .agregar(nivelBlancos(l))
                       .agregar("TOTAL ")
                       .agregar(grupos[l].nombre, 46)
                       .agregar("|")
                       .agregar(saldoEstado(grupos[l].final_))
                       .agregar("|"));
    };
    for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
      const FilaLibro x = leerFilaLibro(rs, true);
      if (filas > 0 && x.nivel < anterior) {
        cerrar(x.nivel);
        // A new class is set apart by a wider space, any other row by a line.
        a.comando(x.nivel == 1 ? "spacing=500;\\N" : "\\N");
      }
      const std::string sangria = nivelBlancos(x.nivel);
      if (x.mayor == "May") {
        a.escribir(RegistroInforme()
                       .agregar("|mayor|")
                       .agregar(common::sinBlancosFinales(x.codigo))
                       .agregar("|")
                       .agregar(sangria)
                       .agregar(common::sinBlancosFinales(x.nombre))
                       .agregar("|"));
        grupos[x.nivel] = {records::formatMask(x.nombre, "x(60)"), x.final_};
      } else if (x.tercero == -1) {
        // Only the account's own row counts: its third parties split it.
        if (x.naturaleza == "Deb") {
          sa += x.anterior;
          sf += x.final_;
        } else {
          sa -= x.anterior;
          sf -= x.final_;
        }
        db += x.debito;
        cr += x.credito;
        if (!x.final_.isZero())
          a.escribir(RegistroInforme()
                         .agregar("|auxiliar|")
                         .agregar(x.codigo)
                         .agregar("|")
                         .agregar(sangria)
                         .agregar(x.nombre, 45)
                         .agregar("|")
                         .agregar(saldoEstado(x.final_))
                         .agregar("|"));
      } else if (x.marcaIyb == 1 && !x.final_.isZero()) {
        a.escribir(RegistroInforme()
                       .agregar("|tercero|")
                       .agregar(records::formatMask(Decimal(x.tercero < 0 ? -x.tercero : x.tercero),
                                                    "Z(18)"))
                       .agregar("|   ")
                       .agregar(sangria)
                       .agregar(x.nombre, 45)
                       .agregar("|")
                       .agregar(saldoEstado(x.final_))
                       .agregar("|"));
      }
      anterior = x.nivel % 100;
    }
    cerrar(1);
    a.escribir(RegistroInforme()
                   .agregar("|totalgen|TOTAL GENERAL DEL INFORME|")
                   .agregar(saldoEstado(sa))
                   .agregar("|")
                   .agregar(sumaEstado(db))
                   .agregar("|")
                   .agregar(sumaEstado(cr))
                   .agregar("|")
                   .agregar(saldoEstado(sf))
                   .agregar("|"));
    return filas;
  });
}

bool reporteOfiMyb(PanelInformes& f) {
  const PeriodoInforme p = leerPeriodo(f);
  const std::string condicion =
      f.check("ChkCierre").value() != 0 ? "" : " AND mae_comprobantes.com_ctb_mov <> 'C' ";
  CorridaEstado corrida(f);
  if (!corrida.correr("SP-BALPRU", p.inicial, p.final_, "1", "99999999999999999999", condicion))
    return false;
  const std::int64_t nivel = nivelDelPanel(f);
  return ejecutarInforme(f, informeEstado("CTBOFIMYB"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    camposInformes().metodoError = "OpenRS";
    rs.openForwardOnly(f.conexion(), kLeerMyb, {corrida.clave(), nivel});
    if (rs.eof()) return 0;
    escribirNivelPeriodo(a, p.inicial + "|" + p.final_ + "|" +
                                records::formatMask(Decimal(nivel % 1000), "ZZ9") + "|");
    Decimal t[6];
    std::size_t filas = 0;
    for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
      const FilaLibro x = leerFilaLibro(rs, false);
      // A balance on the side of the account's nature, or its absolute value
      // on the other side when negative.
      const bool deb = x.naturaleza == "Deb";
      const auto lado = [&](const Decimal& v, bool debito) {
        const bool alDebito = v.isNegative() ? !deb : deb;
        return alDebito == debito ? v.abs() : Decimal();
      };
      const Decimal v[6] = {lado(x.anterior, true), lado(x.anterior, false), x.debito, x.credito,
                            lado(x.final_, true),   lado(x.final_, false)};
      RegistroInforme r;
      r.agregar("|cuenta|")
          .agregar(common::sinBlancosFinales(x.codigo))
          .agregar("|")
          .agregar(nivelBlancos(x.nivel))
          .agregar(common::primeros(common::sinBlancosFinales(x.nombre), 40))
          .agregar("|");
      for (int i = 0; i < 6; ++i) {
        t[i] += v[i];
        r.agregar(sumaEstado(v[i])).agregar("|");
      }
      a.escribir(r);
    }
    RegistroInforme r;
    r.agregar("|totalgen|TOTAL GENERAL DEL INFORME|");
    for (const Decimal& x : t) r.agregar(sumaEstado(x)).agregar("|");
    a.escribir(r);
    return filas;
  });
}

}  // namespace teskal::reporting
