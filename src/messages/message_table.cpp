#include "messages/message_table.h"

namespace messages {

namespace {

using Id = MessageId;

// The German texts are the program's own and stay exactly as they are; the
// English ones say the same. Hot letters are marked "~X~".
constexpr MessageEntry kEntries[] = {
    {Id::CompileCodeFieldFull, "Speicherplatz im Codefeld reicht nicht",
     "Not enough room in the code field"},
    {Id::CompileOperatorExpected, "Operator erwartet", "Operator expected"},
    {Id::CompileOpenParenExpected, "\"(\" erwartet", "\"(\" expected"},
    {Id::CompileUnknownFunction, "Unbekannte Funktion", "Unknown function"},
    {Id::CompileCloseParenExpected, "\")\" erwartet", "\")\" expected"},
    {Id::CompileOperandExpected, "Konstante, Variable oder Funktion erwartet",
     "Constant, variable or function expected"},
    {Id::CompileBadConstant, "Fehler in Konstante", "Error in constant"},
    {Id::CompileUnbalancedParenthesis, "Klammer-Fehler", "Parenthesis error"},

    {Id::FaultDivisionByZero, "Division durch 0", "Division by 0"},
    {Id::FaultOverflow, "Fließkommaüberlauf", "Floating point overflow"},
    {Id::FaultInvalidOperation, "Unzulässige Werte", "Invalid values"},
    {Id::FaultStepTooSmall, "Schrittweite zu klein", "Step size too small"},
    {Id::FaultRangeTooNarrow, "Wertebereich zu schmal", "Range too narrow"},

    // The desktop.
    {Id::MenuInput, "~E~ingabe", "~I~nput"},
    {Id::MenuLoad, "~L~aden", "~L~oad"},
    {Id::MenuCalculator, "~T~-Rechner", "~C~alculator"},
    {Id::MenuInfo, "~I~nfo", "In~f~o"},
    {Id::StatusExit, "~Alt-X~ Exit", "~Alt-X~ Exit"},
    {Id::StatusMenu, "~F10~ Menu", "~F10~ Menu"},
    {Id::StatusCloseWindow, "~Esc~ Fenster schließen", "~Esc~ Close window"},
    {Id::InfoTitle, "Info", "Info"},
    {Id::InfoText,
     "Numerische Lösung von expliziten\n"
     "Differential-Gleichungen erster Ordnung\n"
     "\n"
     "Version 1.0 (2026)\n"
     "Das dglplot-Projekt",
     "Numerical solution of explicit\n"
     "first-order differential equations\n"
     "\n"
     "Version 1.0 (2026)\n"
     "The dglplot project"},
    {Id::ButtonOk, "~O~K", "~O~K"},
    {Id::CalculatorTitle, "Calculator", "Calculator"},
    {Id::NoTerminal, "Die Oberfläche braucht ein Terminal",
     "The desktop needs a terminal"},
    {Id::NoTerminalHint, "Ohne Terminal: dglplot --help",
     "Without a terminal: dglplot --help"},

    // The input dialog and the save question.
    {Id::InputTitle, "Eingabe", "Input"},
    {Id::InputEquationHeading,
     "Differential-Gleichung:", "Differential equation:"},
    {Id::InputFormulaLabel, "dy/dx =", "dy/dx ="},
    {Id::InputXMinLabel, "x_min =", "x_min ="},
    {Id::InputXMaxLabel, "x_max =", "x_max ="},
    {Id::InputXRangeHeading, "x-Wertebereich:", "x range:"},
    {Id::InputYStartLabel, "y(x_min) =", "y(x_min) ="},
    {Id::InputYStartHeading, "y-Anfangswert:", "y start value:"},
    {Id::InputAccuracyLabel, "e =", "e ="},
    {Id::InputAccuracyHeading, "Genauigkeit:", "Accuracy:"},
    {Id::ButtonPicture, "~B~ild", "~P~lot"},
    {Id::ButtonEnd, "~E~nde", "~E~nd"},
    {Id::InputErrorText,
     "Eingabefehler:\n"
     "alle Werte Zahlen ?\n"
     "x_min < x_max ?",
     "Input error:\n"
     "all values numbers?\n"
     "x_min < x_max?"},
    {Id::SaveTitle, "Speichern ?", "Save?"},
    {Id::SaveQuestion, "Daten speichern ?", "Save the data?"},
    {Id::ButtonYes, "~J~a", "~Y~es"},
    {Id::ButtonNo, "~N~ein", "~N~o"},

    // Plot files on the desktop.
    {Id::OpenFileTitle, "Datei öffnen", "Open file"},
    {Id::SaveFileTitle, "Datei speichern", "Save file"},
    {Id::FileNameLabel, "~N~ame", "~N~ame"},
    {Id::FileNotFound, "Datei nicht gefunden", "File not found"},
    {Id::FileExists, "Datei existiert!", "File exists!"},
    {Id::OverwriteQuestion, "Überschreiben?", "Overwrite?"},
    {Id::FileLine, "Zeile", "line"},

    // The picture.
    {Id::ContinueHint, "Weiter mit <ESC>", "Continue: <ESC>"},
    {Id::EquationPrefix, "dy/dx = ", "dy/dx = "},
    {Id::PictureTitlePrefix, "dglplot - dy/dx = ", "dglplot - dy/dx = "},
    {Id::NoGraphicsDriver, "Kann Grafiktreiber nicht finden",
     "Cannot find a graphics driver"},
    {Id::WindowClosed, "Grafikfenster geschlossen", "Picture window closed"},

    // The command line.
    {Id::CliUsage,
     "Aufruf: dglplot solve [-f FORMEL] [--xmin ZAHL] [--xmax ZAHL] [--y0 "
     "ZAHL]\n"
     "                      [-e ZAHL] [-o DATEI.QKR] [--png DATEI.png]\n"
     "                      [--svg DATEI] [--pdf DATEI] [--csv DATEI|-]\n"
     "                      [--json DATEI|-] [--steps DATEI|-] [--field]\n"
     "                      [--lines] [--start X,Y]... "
     "[--view XMIN,XMAX,YMIN,YMAX]\n"
     "                      [--theme light|dark]\n"
     "        dglplot render DATEI.QKR [--png DATEI] [--svg DATEI] "
     "[--pdf DATEI]\n"
     "                      [--field] [--lines] [--start X,Y]... "
     "[--theme light|dark]\n"
     "        dglplot show DATEI.QKR | dglplot show [OPTIONEN von solve]\n"
     "        dglplot --help | --version",
     "Usage: dglplot solve [-f FORMULA] [--xmin NUMBER] [--xmax NUMBER]\n"
     "                     [--y0 NUMBER] [-e NUMBER] [-o FILE.QKR]\n"
     "                     [--png FILE.png] [--svg FILE] [--pdf FILE]\n"
     "                     [--csv FILE|-] [--json FILE|-] [--steps FILE|-]\n"
     "                     [--field] [--lines] [--start X,Y]...\n"
     "                     [--view XMIN,XMAX,YMIN,YMAX] [--theme light|dark]\n"
     "       dglplot render FILE.QKR [--png FILE] [--svg FILE] [--pdf FILE]\n"
     "                     [--field] [--lines] [--start X,Y]...\n"
     "                     [--theme light|dark]\n"
     "       dglplot show FILE.QKR | dglplot show [OPTIONS of solve]\n"
     "       dglplot --help | --version"},
    {Id::CliHelp,
     "dglplot löst dy/dx = f(x,y) und zeichnet die Lösung.\n"
     "\n"
     "  dglplot                  startet die Oberfläche im Terminal\n"
     "  dglplot solve [OPTIONEN] rechnet wie \"Bild\" im Eingabe-Dialog und\n"
     "                           schreibt die Plotdatei\n"
     "  dglplot render DATEI.QKR --png DATEI.png\n"
     "                           zeichnet eine gespeicherte Plotdatei als PNG\n"
     "                           (auch --svg, --pdf, --theme, --field,\n"
     "                           --start, --lines)\n"
     "  dglplot show DATEI.QKR   zeigt eine Plotdatei bis zur Esc-Taste\n"
     "  dglplot show [OPTIONEN]  rechnet wie solve und zeigt das Bild\n"
     "  dglplot --help           zeigt diese Hilfe\n"
     "  dglplot --version        zeigt die Version\n"
     "  dglplot --lang en ...    englische Texte (wie DGLPLOT_LANG=en);\n"
     "                           Deutsch (de) ist die Voreinstellung\n"
     "\n"
     "Im Bild: R Richtungsfeld, Pfeile Fadenkreuz (Shift: 32 Pixel),\n"
     "Enter oder Klick Lösung durch den Punkt, Rücktaste entfernt sie,\n"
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
     "  -o, --output DATEI.QKR   Plotdatei schreiben (ohne jede "
     "Ausgabe-Option\n"
     "                           geht sie auf die Standardausgabe; - dorthin)\n"
     "\n"
     "Bilder (solve und render; 640 x 480, Texte bleiben Text):\n"
     "      --png DATEI          als PNG            --png bild.png\n"
     "      --svg DATEI          als SVG            --svg bild.svg\n"
     "      --pdf DATEI          als PDF            --pdf bild.pdf\n"
     "      --theme light|dark   light: weißer Grund für Papier\n"
     "                           (SVG, PDF, light: ohne Tastenhinweis)\n"
     "\n"
     "Ebenen des Bildes (solve; render ohne --view, mit der Genauigkeit\n"
     "aus QKR.PAR):\n"
     "      --field              Richtungsfeld unter den Kurven\n"
     "      --start X,Y          weitere Lösung durch (X,Y), bis zu 16 Mal\n"
     "                           --start 0,1 --start -2,0.5\n"
     "      --lines              Kurven als Linienzüge statt Punkte\n"
     "      --view XMIN,XMAX,YMIN,YMAX\n"
     "                           anderer Ausschnitt  --view -4,0,-1,3\n"
     "                           (so schmal, wie 12 Stellen es erlauben)\n"
     "\n"
     "Zahlen (nur solve; - schreibt auf die Standardausgabe):\n"
     "      --csv DATEI|-        curve,x,y: die Punkte jeder Kurve (0 = die\n"
     "                           Punkte der Plotdatei)   --csv punkte.csv\n"
     "      --json DATEI|-       Aufgabe, Kurven, Achsen --json ergebnis.json\n"
     "      --steps DATEI|-      x,y,h: jeder Schritt des ersten Durchlaufs\n"
     "                           --steps -\n"
     "\n"
     "Beispiel: dglplot solve -f \"x*y\" --xmin -1 --xmax 3 --y0 0.5 "
     "--field \\\n"
     "            --start 0,1 --lines --theme light --pdf bild.pdf\n"
     "\n"
     "Rückgabewerte: 0 fertig, 1 Fehler in der Formel, 2 Rechenfehler,\n"
     "64 falscher Aufruf, 65 Eingabefehler, 66 Datei nicht lesbar oder\n"
     "fehlerhaft, 69 keine Bildausgabe, 74 Datei nicht schreibbar,\n"
     "130 mit Strg-C abgebrochen.\n"
     "Mehr: man dglplot",
     "dglplot solves dy/dx = f(x,y) and draws the solution.\n"
     "\n"
     "  dglplot                  starts the desktop in the terminal\n"
     "  dglplot solve [OPTIONS]  computes as \"Plot\" in the input dialog "
     "does\n"
     "                           and writes the plot file\n"
     "  dglplot render FILE.QKR --png FILE.png\n"
     "                           draws a saved plot file as PNG\n"
     "                           (also --svg, --pdf, --theme, --field,\n"
     "                           --start, --lines)\n"
     "  dglplot show FILE.QKR    shows a plot file until the Esc key\n"
     "  dglplot show [OPTIONS]   computes as solve does and shows the picture\n"
     "  dglplot --help           shows this help\n"
     "  dglplot --version        shows the version\n"
     "  dglplot --lang en ...    English texts (as DGLPLOT_LANG=en);\n"
     "                           German (de) is the default\n"
     "\n"
     "In the picture: R slope field, arrows crosshair (Shift: 32 pixels),\n"
     "Enter or click solution through the point, Backspace removes it,\n"
     "L lines, + - zoom, Ctrl+arrows/PgUp/PgDn/Home/End pan,\n"
     "0 first picture, H or F1 keys, Esc end.\n"
     "\n"
     "Options of solve (missing values come from QKR.PAR in the working\n"
     "directory, otherwise from the defaults):\n"
     "  -f, --formula FORMULA    right-hand side f(x,y), e.g. \"cos(x)*y\"\n"
     "      --xmin NUMBER        start of the x range\n"
     "      --xmax NUMBER        end of the x range\n"
     "      --y0 NUMBER          start value y(x_min)\n"
     "  -e, --accuracy NUMBER    accuracy\n"
     "  -o, --output FILE.QKR    write the plot file (without any output\n"
     "                           option it goes to standard output; - there)\n"
     "\n"
     "Pictures (solve and render; 640 x 480, texts stay text):\n"
     "      --png FILE           as PNG             --png picture.png\n"
     "      --svg FILE           as SVG             --svg picture.svg\n"
     "      --pdf FILE           as PDF             --pdf picture.pdf\n"
     "      --theme light|dark   light: white background for paper\n"
     "                           (SVG, PDF, light: no key hint)\n"
     "\n"
     "Layers of the picture (solve; render without --view, with the\n"
     "accuracy of QKR.PAR):\n"
     "      --field              slope field under the curves\n"
     "      --start X,Y          a further solution through (X,Y), up to 16\n"
     "                           --start 0,1 --start -2,0.5\n"
     "      --lines              curves as joined segments instead of dots\n"
     "      --view XMIN,XMAX,YMIN,YMAX\n"
     "                           another part of the plane --view -4,0,-1,3\n"
     "                           (as narrow as 12 digits allow)\n"
     "\n"
     "Numbers (solve only; - writes to standard output):\n"
     "      --csv FILE|-         curve,x,y: the points of every curve (0 = "
     "the\n"
     "                           points of the plot file) --csv points.csv\n"
     "      --json FILE|-        problem, curves, axes   --json result.json\n"
     "      --steps FILE|-       x,y,h: every step of the first pass\n"
     "                           --steps -\n"
     "\n"
     "Example: dglplot solve -f \"x*y\" --xmin -1 --xmax 3 --y0 0.5 "
     "--field \\\n"
     "            --start 0,1 --lines --theme light --pdf picture.pdf\n"
     "\n"
     "Exit codes: 0 done, 1 error in the formula, 2 computation fault,\n"
     "64 wrong usage, 65 input error, 66 file unreadable or damaged,\n"
     "69 no picture output, 74 file not writable, 130 cancelled by Ctrl-C.\n"
     "More: man dglplot"},
    {Id::CliUnknownOption, "unbekannte Option ", "unknown option "},
    {Id::CliMissingValue, "es fehlt der Wert zu ", "missing value for "},
    {Id::CliNoCommand, "kein Befehl angegeben", "no command given"},
    {Id::CliUnknownCommand, "unbekannter Befehl ", "unknown command "},
    {Id::CliUnexpectedArgument, "unerwartetes Argument ",
     "unexpected argument "},
    {Id::CliUnknownLanguage,
     "unbekannte Sprache (de oder en): ", "unknown language (de or en): "},
    {Id::CliInputError, "Eingabefehler: ", "Input error: "},
    {Id::CliFormulaNotCp437,
     "die Formel enthält Zeichen außerhalb von Codepage 437: ",
     "the formula holds characters outside code page 437: "},
    {Id::CliFormulaTooLong, "die Formel ist länger als 255 Zeichen",
     "the formula is longer than 255 characters"},
    {Id::CliNumberOutOfRange,
     " liegt außerhalb des Zahlenbereichs: ", " is out of the number range: "},
    {Id::CliNotANumber, " ist keine Zahl: ", " is not a number: "},
    {Id::CliNotLess, " ist nicht kleiner als ", " is not less than "},
    {Id::CliStdoutWriteError, "Standardausgabe: Schreibfehler",
     "standard output: write error"},
    {Id::CliPngEncodingFailed, "PNG-Kodierung fehlgeschlagen",
     "PNG encoding failed"},
    {Id::CliRenderNeedsFile, "render braucht eine Plotdatei",
     "render needs a plot file"},
    {Id::CliRenderOneFile, "render nimmt nur eine Plotdatei",
     "render takes only one plot file"},
    {Id::CliRenderNeedsPng, "render braucht --png DATEI.png",
     "render needs --png FILE.png"},
    {Id::CliShowNeedsFile, "show braucht eine Plotdatei",
     "show needs a plot file"},
    {Id::CliShowOneFile, "show nimmt nur eine Plotdatei",
     "show takes only one plot file"},
    {Id::CliShowFileOrOptions,
     "show nimmt eine Plotdatei oder Optionen des Problems, nicht beides",
     "show takes a plot file or the problem's options, not both"},

    {Id::CliOptionTakesNoValue,
     "die Option nimmt keinen Wert: ", "the option takes no value: "},
    {Id::CliRenderNeedsPicture, "render braucht --png, --svg oder --pdf DATEI",
     "render needs --png, --svg or --pdf FILE"},
    {Id::CliStartNotAPoint, "erwartet X,Y (zwei Zahlen)",
     "expects X,Y (two numbers)"},
    {Id::CliTooManyStarts, "höchstens 16 Startpunkte, gegeben",
     "at most 16 start points, given"},
    {Id::CliViewNotFourNumbers, "erwartet XMIN,XMAX,YMIN,YMAX (vier Zahlen)",
     "expects XMIN,XMAX,YMIN,YMAX (four numbers)"},
    {Id::CliViewEmpty,
     "XMIN muss kleiner als XMAX und YMIN kleiner als YMAX sein",
     "XMIN must be less than XMAX and YMIN less than YMAX"},
    {Id::CliViewTooNarrow,
     "zu schmal für die etwa 12 Stellen der Zahlen, oder zu groß",
     "too narrow for the numbers' about 12 digits, or too large"},
    {Id::CliUnknownTheme, "erwartet light oder dark", "expects light or dark"},
    {Id::CliOneStreamOutput,
     "nur eine Ausgabe kann auf die Standardausgabe gehen",
     "only one output can go to standard output"},
    {Id::CliPictureFailed, "das Bild ließ sich nicht erzeugen",
     "the picture could not be made"},
    {Id::CliPictureAxesUnreadable,
     "Achsen des Bildes nicht lesbar, keine Ebenen möglich: ",
     "the picture's axes cannot be read, no layers possible: "},
};

// The rows must stand in the order of their ids, one for each.
constexpr bool InIdOrder() {
  int index = 0;
  for (const MessageEntry& entry : kEntries) {
    if (static_cast<int>(entry.id) != index++) {
      return false;
    }
  }
  return index == kMessageCount;
}
static_assert(InIdOrder(), "one row per MessageId, in the order of the ids");

}  // namespace

std::span<const MessageEntry> MessageTable() {
  return kEntries;
}

}  // namespace messages
