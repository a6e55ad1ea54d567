#pragma once

#include <algorithm>
#include <string>

#include <gio/gio.h>

namespace korvella::test {

// `anfang`, then `leer` spaces, then `ende`, gzip-compressed: a body of a few kilobytes that
// inflates to a large one, as a hostile server sends it.
inline std::string gzipGepolstert(const std::string& anfang, std::size_t leer,
                                  const std::string& ende = "") {
  GZlibCompressor* packer = g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP, 9);
  GOutputStream* speicher = g_memory_output_stream_new_resizable();
  GOutputStream* strom = g_converter_output_stream_new(speicher, G_CONVERTER(packer));
  g_output_stream_write_all(strom, anfang.data(), anfang.size(), nullptr, nullptr, nullptr);
  const std::string stueck(1 << 20, ' ');
  for (std::size_t rest = leer; rest > 0;) {
    const std::size_t n = std::min(rest, stueck.size());
    g_output_stream_write_all(strom, stueck.data(), n, nullptr, nullptr, nullptr);
    rest -= n;
  }
  g_output_stream_write_all(strom, ende.data(), ende.size(), nullptr, nullptr, nullptr);
  g_output_stream_close(strom, nullptr, nullptr);
  auto* m = G_MEMORY_OUTPUT_STREAM(speicher);
  std::string aus(static_cast<const char*>(g_memory_output_stream_get_data(m)),
                  g_memory_output_stream_get_data_size(m));
  g_object_unref(strom);
  g_object_unref(speicher);
  g_object_unref(packer);
  return aus;
}

}  // namespace korvella::test
