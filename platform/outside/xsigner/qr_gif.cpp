/*
 * Encodes the text with libqrencode and writes the picture row by row with giflib into a side
 * file, which takes the final name only once every write has succeeded.
 */
#include "platform/outside/xsigner/qr_gif.h"

#include <gif_lib.h>
#include <qrencode.h>

#include <memory>
#include <system_error>
#include <vector>

namespace teskal::xsigner {

bool escribirQrGif(const std::filesystem::path& gif, const std::string& texto, int escala) {
  // Version 0 lets the library pick the smallest symbol that fits.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
      QRcode_encodeString8bit(texto.c_str(), 0, QR_ECLEVEL_M), QRcode_free);
  if (!qr) return false;
  const int margen = 4;
  const int lado = (qr->width + 2 * margen) * escala;

  const std::filesystem::path parcial = gif.string() + ".parcial";
  int error = 0;
  GifFileType* f = EGifOpenFileName(parcial.c_str(), false, &error);
  if (!f) return false;
  GifColorType colores[2] = {{255, 255, 255}, {0, 0, 0}};
  ColorMapObject* mapa = GifMakeMapObject(2, colores);
  bool bien = EGifPutScreenDesc(f, lado, lado, 1, 0, mapa) == GIF_OK &&
              EGifPutImageDesc(f, 0, 0, lado, lado, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> fila(static_cast<std::size_t>(lado));
  for (int y = 0; bien && y < lado; ++y) {
    // At scale 4, pixel row 15 gives module -1, still quiet zone, and row 16 gives module 0.
    const int my = y / escala - margen;
    for (int px = 0; px < lado; ++px) {
      const int mx = px / escala - margen;
      // The bounds come first because quiet-zone indexes fall outside data; a module's lowest bit
      // is its colour.
      const bool negro = my >= 0 && mx >= 0 && my < qr->width && mx < qr->width &&
                         (qr->data[my * qr->width + mx] & 1);
      fila[static_cast<std::size_t>(px)] = negro ? 1 : 0;
    }
    bien = EGifPutLine(f, fila.data(), lado) == GIF_OK;
  }
  // The close stands left of && so that it runs, and frees f, even after a failed write.
  bien = EGifCloseFile(f, &error) == GIF_OK && bien;
  GifFreeMapObject(mapa);
  std::error_code ec;
  if (bien) std::filesystem::rename(parcial, gif, ec);
  if (!bien || ec) std::filesystem::remove(parcial, ec);
  return bien && !ec;
}

}  // namespace teskal::xsigner
