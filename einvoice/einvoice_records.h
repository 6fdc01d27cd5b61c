#pragma once
// Shared records of the electronic-documents desk and its dialogs.
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// The numbering prefix of the voucher type chosen on the desk, for the
// numbering-resolutions dialog.
struct LINKAGE_FE_PREFIJO_T : records::Record<LINKAGE_FE_PREFIJO_T> {
  static constexpr std::string_view kName = "LINKAGE-FE-PREFIJO";
  records::Text<5> prefijo;
};
static_assert(records::widthOf<LINKAGE_FE_PREFIJO_T>() == 5);

// Voucher type and two dates ("2024/02/17") for the numbering check.
struct LINKAGE_CONTROL_CONSECUTIVO_T : records::Record<LINKAGE_CONTROL_CONSECUTIVO_T> {
  static constexpr std::string_view kName = "LINKAGE-CONTROL-CONSECUTIVO";
  records::Text<5> tipo;
  records::Text<10> desde;
  records::Text<10> hasta;
};
static_assert(records::widthOf<LINKAGE_CONTROL_CONSECUTIVO_T>() == 25);

// The customer's e-mail address, handed to the e-mail dialog and back.
struct LINKAGE_FE_EMAIL_T : records::Record<LINKAGE_FE_EMAIL_T> {
  static constexpr std::string_view kName = "LINKAGE-FE-EMAIL";
  records::Text<200> email;
};
static_assert(records::widthOf<LINKAGE_FE_EMAIL_T>() == 200);

// The tax authority's answer text the answer viewer shows.
struct LINKAGE_VER_SOAP_T : records::Record<LINKAGE_VER_SOAP_T> {
  static constexpr std::string_view kName = "LINKAGE-VER-SOAP";
  records::Text<8192> texto;
};
static_assert(records::widthOf<LINKAGE_VER_SOAP_T>() == 8192);

// The unique code of a received document typed to load it.
struct LINKAGE_FE_CUFE_T : records::Record<LINKAGE_FE_CUFE_T> {
  static constexpr std::string_view kName = "LINKAGE-FE-CUFE";
  records::Text<200> cufe;
};
static_assert(records::widthOf<LINKAGE_FE_CUFE_T>() == 200);

// The date typed to change the date of documents.
struct LINKAGE_FE_FECHA_T : records::Record<LINKAGE_FE_FECHA_T> {
  static constexpr std::string_view kName = "LINKAGE-FE-FECHA";
  records::Text<10> fecha;
};
static_assert(records::widthOf<LINKAGE_FE_FECHA_T>() == 10);

// The path of the result list a load from the authority's spreadsheet wrote,
// for the list dialog.
struct LINKAGE_LISTA_ARCHIVO_T : records::Record<LINKAGE_LISTA_ARCHIVO_T> {
  static constexpr std::string_view kName = "LINKAGE-LISTA-ARCHIVO";
  records::Text<256> ruta;
};
static_assert(records::widthOf<LINKAGE_LISTA_ARCHIVO_T>() == 256);

inline LINKAGE_FE_PREFIJO_T& linkageFePrefijo() { return records::bind<LINKAGE_FE_PREFIJO_T>(); }
inline LINKAGE_CONTROL_CONSECUTIVO_T& linkageControlConsecutivo() {
  return records::bind<LINKAGE_CONTROL_CONSECUTIVO_T>();
}
inline LINKAGE_FE_EMAIL_T& linkageFeEmail() { return records::bind<LINKAGE_FE_EMAIL_T>(); }
inline LINKAGE_VER_SOAP_T& linkageVerSoap() { return records::bind<LINKAGE_VER_SOAP_T>(); }
inline LINKAGE_FE_CUFE_T& linkageFeCufe() { return records::bind<LINKAGE_FE_CUFE_T>(); }
inline LINKAGE_FE_FECHA_T& linkageFeFecha() { return records::bind<LINKAGE_FE_FECHA_T>(); }
inline LINKAGE_LISTA_ARCHIVO_T& linkageListaArchivo() {
  return records::bind<LINKAGE_LISTA_ARCHIVO_T>();
}

}  // namespace teskal
