#pragma once
// FRMCONSIGNA2, the purchase of goods a supplier left in a consignment
// warehouse: a product's movements there and its balance lot by lot; the
// sales marked and the lot quantities typed become purchase lines at the
// unit cost given, with their accounting rows settled for the supplier and
// the company. The save writes, in one transaction, the issue out of the
// consignment warehouse, the purchase into the regular warehouse (lines,
// lots, the products' last cost and its accounting voucher) and the marks of
// the bought sales, which are then re-costed one invoice at a time.
#include <string>

#include "common/session/datemp.h"
#include "common/validacion/valter.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

class FRMCONSIGNA2 : public forms::Form {
 public:
  FRMCONSIGNA2();

  // The movements grid VSFlex.
  enum Mov {
    mTipo = 0,
    mNumero = 1,
    mFecha = 2,
    mCantidad = 3,
    mLote = 4,
    mSaldo = 5,
    mCprar = 6,
    mCantCompra = 7,
    mIdDet = 8,
    mI = 9,
    mL = 10,
    mS = 11,
    mFecLote = 12,
    mFecVence = 13,
    mVenta = 14,
  };
  // The lot balances grid VSFSaldo.
  enum Sal {
    sLote = 0,
    sSaldo = 1,
    sCantCompra = 2,
    sI = 3,
    sL = 4,
    sS = 5,
    sFecLote = 6,
    sFecVence = 7
  };
  // The purchase lines grid VSFCOMPRA.
  enum Com {
    cProducto = 0,
    cBod = 1,
    cLote = 2,
    cCantidad = 3,
    cCostoUnit = 4,
    cCostoTotal = 5,
    cIdDet = 6,
    cI = 7,
    cL = 8,
    cS = 9,
    cFecLote = 10,
    cFecVence = 11,
    cCodIva = 12,
    cPorIva = 13,
    cIncIva = 14,
    cTipoComp = 15,
    cNumero = 16,
    cFechaMov = 17,
  };
  // The accounting grid VsFlexContab.
  enum Ctb { kCuenta = 0, kTipo = 1, kBase = 2, kTope = 3, kPorc = 4, kValor = 5 };

  void MOSTRAR_CBOPRODUCTOS();
  void MOSTRAR_CBOBODL();
  void MOSTRAR_PENDIENTES();
  void MOSTRAR_SALDO();
  void COMPRAR();  // AMCButton1
  void VALIDA_TERCERO();
  void BUSCAR_EN_MAESTRO();
  void ADICIONAR_A_TABCTB();
  void RETIRAR_DE_TABCTB();
  void TOTALIZAR_COMPROBANTE();
  void GENERAR();  // CMD-SALVAR

  const std::string& regimen() const { return regimen_; }

 private:
  void controles();
  void rejillas();
  void eventos();
  void abrir();
  void llenarListas();
  void cambiarProducto();
  void cambiarComprobante(const char* lista);
  void marcaEditada(int fila);
  void saldoEditado(int fila);
  void costoEditado(int fila);
  void borrarLinea();
  std::string productoElegido() const;
  // The table kinds of a run of ADICIONAR/RETIRAR; `suma` adds the line.
  void tabctb(bool suma);
  void agregarLinea(const std::string& producto, const std::string& lote, const Decimal& cantidad);

  data::Connection conexion_;
  bool cargando_ = false;         // CARGANDO-FORMA
  bool cargandoBodegas_ = false;  // CARGANDO-BODEGAS
  std::string campo_;             // the header field last entered
  std::string regimen_ = "C";     // the supplier's VAT regime letter
  TERCERO_VAL_T tercero_;         // the supplier last validated
  PERFIL_EMPRESA_T perfil_;       // the company's tax profile
  Decimal anterior_;              // CANT-ANTERIOR
  std::string paso_;              // the step in progress, named in a failure's message
};

}  // namespace teskal::stock
