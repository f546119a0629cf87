// Writes the seed inputs of the zel_dump fuzz target: a form byte followed by patches (16-bit
// offset, byte) applied to a builder-made dump with tours, plus a few raw files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

void write(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

std::string patch(unsigned offset, unsigned value) {
  return {static_cast<char>(offset & 255), static_cast<char>(offset >> 8), static_cast<char>(value)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_zel_dump_seeds FOLDER\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (char form = 0; form < 3; ++form) {
    const std::string f(1, form);
    write(dir, "form" + std::to_string(form) + "_plain", f);
    write(dir, "form" + std::to_string(form) + "_end_pointer", f + patch(0x0400, 0xFF) + patch(0x0402, 0x7F));
    write(dir, "form" + std::to_string(form) + "_ring_start", f + patch(18, 0xF0) + patch(19, 0xFF));
    write(dir, "form" + std::to_string(form) + "_truncated", f + patch(0x1000, 0) + "\x05");
  }
  write(dir, "raw_afr", "AFR");
  write(dir, "raw_junk", std::string("xxxxxxxxxxxAFRO\r\n0000\r\n"));
  return 0;
}
