#include "cli/command_line.h"

#include <memory>

#include "bgi/framebuffer.h"
#include "bgi/png/png_image.h"
#include "charset/cp437.h"
#include "cli/commands.h"
#include "graph/draw_plot.h"
#include "problem/file_io.h"

#ifndef DGLPLOT_VERSION
#define DGLPLOT_VERSION "unbekannt"
#endif

namespace cli {

namespace {

// CP437: \x81 "ü", \x84 "ä", \x94 "ö".
constexpr std::string_view kUsage =
    "Aufruf: dglplot solve [-f FORMEL] [--xmin ZAHL] [--xmax ZAHL] [--y0 "
    "ZAHL]\n"
    "                      [-e ZAHL] [-o DATEI.QKR] [--png DATEI.png]\n"
    "        dglplot render DATEI.QKR --png DATEI.png\n"
    "        dglplot show DATEI.QKR | dglplot show [OPTIONEN von solve]\n"
    "        dglplot --help | --version";

constexpr std::string_view kHelp =
    "dglplot l\x94st dy/dx = f(x,y) und zeichnet die L\x94sung.\n"
    "\n"
    "  dglplot                  startet die Oberfl\x84"
    "che im Terminal\n"
    "  dglplot solve [OPTIONEN] rechnet wie \"Bild\" im Eingabe-Dialog und\n"
    "                           schreibt die Plotdatei\n"
    "  dglplot render DATEI.QKR --png DATEI.png\n"
    "                           zeichnet eine gespeicherte Plotdatei als PNG\n"
    "  dglplot show DATEI.QKR   zeigt eine Plotdatei bis zur Esc-Taste\n"
    "  dglplot show [OPTIONEN]  rechnet wie solve und zeigt das Bild\n"

    "  dglplot --help           zeigt diese Hilfe\n"
    "  dglplot --version        zeigt die Version\n"
    "\n"
    "Im Bild: R Richtungsfeld, Pfeile Fadenkreuz (Shift: 32 Pixel),\n"
    "Enter oder Klick L\x94sung durch den Punkt, R\x81"
    "cktaste entfernt sie,\n"
    "L Linien, + - Zoom, Strg+Pfeile/Bild/Pos1/Ende verschieben,\n"
    "0 erstes Bild, H oder F1 Tasten, Esc Ende.\n"
    "\n"
    "Optionen von solve (fehlende Werte kommen aus QKR.PAR im\n"
    "Arbeitsverzeichnis, sonst aus den Voreinstellungen):\n"
    "  -f, --formula FORMEL     rechte Seite f(x,y), z. B. \"cos(x)*y\"\n"
    "      --xmin ZAHL          Anfang des x-Bereichs\n"
    "      --xmax ZAHL          Ende des x-Bereichs\n"
    "      --y0 ZAHL            Anfangswert y(x_min)\n"
    "  -e, --accuracy ZAHL      Genauigkeit\n"
    "  -o, --output DATEI.QKR   Plotdatei schreiben (sonst auf die\n"
    "                           Standardausgabe, wenn kein --png folgt)\n"
    "      --png DATEI.png      Bild (640 x 480) als PNG schreiben\n"
    "\n"
    "R\x81"
    "ckgabewerte: 0 fertig, 1 Fehler in der Formel, 2 Rechenfehler,\n"
    "64 falscher Aufruf, 65 Eingabefehler, 66 Datei nicht lesbar oder\n"
    "fehlerhaft, 69 keine Bildausgabe, 74 Datei nicht schreibbar,\n"
    "130 mit Strg-C abgebrochen.";

}  // namespace

void PrintLine(std::ostream& stream, std::string_view cp437) {
  // Line by line: the conversion shows control codes as PC screen glyphs.
  for (std::size_t end; (end = cp437.find('\n')) != std::string_view::npos;) {
    stream << charset::Cp437ToUtf8(cp437.substr(0, end)) << '\n';
    cp437.remove_prefix(end + 1);
  }
  stream << charset::Cp437ToUtf8(cp437) << '\n';
}

void PrintFileError(std::ostream& err, const problem::FileError& error) {
  err << error.path;
  if (error.line > 0) {
    err << ", Zeile " << error.line;
  }
  err << ": ";
  PrintLine(err, error.message);
}

int UsageError(std::ostream& err,
               std::string_view reason,
               std::string_view argument) {
  err << "dglplot: " << charset::Cp437ToUtf8(reason) << argument << '\n';
  PrintLine(err, kUsage);
  return kExitUsage;
}

std::optional<ParsedArgs> ParseArgs(const std::vector<std::string>& args,
                                    const std::vector<OptionSpec>& specs,
                                    std::ostream& err) {
  ParsedArgs parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    if (std::size_t equals = arg.find('=');
        arg.starts_with("--") && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const OptionSpec* option = nullptr;
    for (const OptionSpec& candidate : specs) {
      if ((candidate.short_name && name == candidate.short_name) ||
          name == std::string("--") + candidate.long_name) {
        option = &candidate;
      }
    }
    if (!option) {
      UsageError(err, "unbekannte Option ", name);
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 == args.size()) {
        UsageError(err, "es fehlt der Wert zu ", name);
        return std::nullopt;
      }
      value = args[++i];
    }
    parsed.options[option->long_name] = *value;
  }
  return parsed;
}

std::optional<problem::FileError> WritePlotPng(const std::string& path,
                                               const std::string& formula,
                                               const graph::PlotData& plot) {
  auto screen = std::make_unique<bgi::Framebuffer>();
  graph::DrawPlot(plot, formula, *screen);
  std::vector<std::uint8_t> png = bgi::EncodePng(*screen);
  if (png.empty()) {
    return problem::FileError{path, 0, "PNG-Kodierung fehlgeschlagen"};
  }
  return problem::WriteFileAtomically(
      path,
      std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

int RunCommandLine(const std::vector<std::string>& args,
                   std::ostream& out,
                   std::ostream& err,
                   const ExtraCommands& extra_commands) {
  if (args.empty()) {
    return UsageError(err, "kein Befehl angegeben");
  }
  const std::string& command = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    PrintLine(out, kHelp);
    return kExitOk;
  }
  if (command == "--version") {
    out << "dglplot " << DGLPLOT_VERSION << '\n';
    return kExitOk;
  }
  if (command == "solve") {
    return RunSolve(rest, out, err);
  }
  if (command == "render") {
    return RunRender(rest, out, err);
  }
  if (auto extra = extra_commands.find(command);
      extra != extra_commands.end()) {
    return extra->second(rest, out, err);
  }
  return UsageError(err, "unbekannter Befehl ", command);
}

}  // namespace cli
