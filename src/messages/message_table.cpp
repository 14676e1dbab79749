#include "messages/message_table.h"

#include "messages/help_texts.h"

namespace messages {

namespace {

using Id = MessageId;

// The German texts are the program's own and stay exactly as they are; the
// English ones say the same. Hot letters are marked "~X~"; "{name}" is a
// placeholder that Format fills (see text.h).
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
    {Id::CompileCommaExpected, "\",\" und zweites Argument erwartet",
     "\",\" and second argument expected"},
    {Id::CompileNameTooLong, "Name zu lang (höchstens 16 Zeichen)",
     "Name too long (at most 16 characters)"},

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
    {Id::MenuSystem, "~S~ystem", "~S~ystem"},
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
    {Id::CalculatorError, "Error", "Error"},
    {Id::NoTerminal,
     "Die Oberfläche braucht ein Terminal: Standardeingabe und -ausgabe "
     "müssen ein Terminal sein.",
     "The desktop needs a terminal: standard input and output must be a "
     "terminal."},
    {Id::NoTerminalType,
     "Die Oberfläche kann dieses Terminal nicht steuern (TERM=\"{term}\"): "
     "TERM prüfen.",
     "The desktop cannot drive this terminal (TERM=\"{term}\"): check "
     "TERM."},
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

    // The system dialog.
    {Id::SystemTitle, "System", "System"},
    {Id::SystemHeading,
     "Differential-Gleichungssystem:", "System of differential equations:"},
    {Id::SystemTMinLabel, "t0 =", "t0 ="},
    {Id::SystemTMaxLabel, "t1 =", "t1 ="},
    {Id::SystemTRangeHeading, "t-Wertebereich:", "t range:"},
    {Id::SystemStartHeading, "Anfangswerte:", "Start values:"},
    {Id::SystemInputErrorText,
     "Eingabefehler:\n"
     "alle Werte Zahlen ?\n"
     "t0 < t1 ?\n"
     "e > 0 ?",
     "Input error:\n"
     "all values numbers?\n"
     "t0 < t1?\n"
     "e > 0?"},

    // Plot files on the desktop.
    {Id::OpenFileTitle, "Datei öffnen", "Open file"},
    {Id::SaveFileTitle, "Datei speichern", "Save file"},
    {Id::FileNameLabel, "~N~ame", "~N~ame"},
    {Id::FileNotFound, "Datei nicht gefunden", "File not found"},
    {Id::FileExists, "Datei existiert!", "File exists!"},
    {Id::OverwriteQuestion, "Überschreiben?", "Overwrite?"},

    // File errors. A text found in the file is quoted as it stands.
    {Id::FileErrorInLine, "{file}, Zeile {line}: {reason}",
     "{file}, line {line}: {reason}"},
    {Id::FileErrorInFile, "{file}: {reason}", "{file}: {reason}"},
    {Id::FileErrorLineOnly, "Zeile {line}: {reason}", "Line {line}: {reason}"},
    {Id::FileErrorSystem, "{system}", "{system}"},
    {Id::FileErrorTooLarge, "Datei zu groß (mehr als {megabytes} MB)",
     "File too large (more than {megabytes} MB)"},
    {Id::FileErrorEndsEarly, "Datei endet vorzeitig: {field} fehlt",
     "File ends early: {field} missing"},
    {Id::FileErrorNumberTooLong, "{field}: Zahl zu lang: \"{found}...\"",
     "{field}: number too long: \"{found}...\""},
    {Id::FileErrorNotANumber, "{field}: keine Zahl: \"{found}\"",
     "{field}: not a number: \"{found}\""},
    {Id::FileErrorNumberOutOfRange,
     "{field}: Zahl außerhalb des Zahlenbereichs: \"{found}\"",
     "{field}: number out of range: \"{found}\""},
    {Id::FileErrorNotAnInteger, "{field}: keine ganze Zahl: \"{found}\"",
     "{field}: not a whole number: \"{found}\""},
    {Id::FileErrorNegative, "{field}: {found} ist negativ",
     "{field}: {found} is negative"},
    {Id::FileErrorTooBig, "{field}: {found} ist zu groß (höchstens {maximum})",
     "{field}: {found} is too big (at most {maximum})"},
    {Id::FileErrorTickSpacingOutOfRange,
     "{field}: {value} liegt nicht in {minimum}..{maximum}",
     "{field}: {value} is not in {minimum}..{maximum}"},
    {Id::FileErrorTooFewLabels,
     "{field}: {value} ergibt {ticks} Teilstriche, aber nur {labels} "
     "Beschriftungen",
     "{field}: {value} gives {ticks} ticks, but only {labels} labels"},
    {Id::FileErrorPictureEncodingFailed, "{field}-Erzeugung fehlgeschlagen",
     "{field} encoding failed"},
    {Id::FileErrorNotPlainFile,
     "keine normale Datei (ein Gerät, eine FIFO oder ein Socket)",
     "not a plain file (a device, a FIFO or a socket)"},
    {Id::FileErrorNoReader,
     "niemand hat die FIFO binnen {seconds} s zum Lesen geöffnet",
     "no one opened the FIFO for reading within {seconds} s"},
    {Id::FileErrorNotASystemFile,
     "keine Systemdatei: die erste Zeile muss \"# dglplot system\" sein",
     "not a system file: the first line must be \"# dglplot system\""},
    {Id::FileErrorNoAssignment, "erwartet NAME = WERT: \"{found}\"",
     "expected NAME = VALUE: \"{found}\""},
    {Id::FileErrorUnknownName,
     "unbekannter Name \"{found}\" (Parameter: ein Buchstabe, dann "
     "Buchstaben, Ziffern oder _)",
     "unknown name \"{found}\" (parameters: a letter, then letters, digits "
     "or _)"},
    {Id::FileErrorReservedName,
     "{found} ist kein Parametername (x, y, t und Funktionen sind vergeben)",
     "{found} cannot name a parameter (x, y, t and functions are taken)"},
    {Id::FileErrorDuplicateName, "{field} steht doppelt",
     "{field} appears twice"},
    {Id::FileErrorMissingKey, "{field} fehlt", "{field} is missing"},
    {Id::FileErrorFormulaTooLong,
     "{field}: Formel länger als {maximum} Zeichen",
     "{field}: formula longer than {maximum} characters"},
    {Id::FileErrorTooManyParameters, "{found}: mehr als {maximum} Parameter",
     "{found}: more than {maximum} parameters"},
    {Id::FileErrorTimesNotIncreasing, "t0 ist nicht kleiner als t1",
     "t0 is not less than t1"},
    {Id::FileErrorNotPositive, "{field}: {found} ist nicht größer als 0",
     "{field}: {found} is not greater than 0"},
    {Id::FileErrorControlCharacter, "Steuerzeichen (Code {value}) in der Zeile",
     "control character (code {value}) in the line"},
    {Id::FileErrorPointField, "{name} von Punkt {point}",
     "{name} of point {point}"},
    {Id::SystemNoSuchFile, "Datei oder Verzeichnis nicht gefunden",
     "No such file or directory"},
    {Id::SystemPermissionDenied, "Zugriff verweigert", "Permission denied"},
    {Id::SystemReadOnly, "Dateisystem ist schreibgeschützt",
     "Read-only file system"},
    {Id::SystemNoSpace, "Kein Platz mehr auf dem Datenträger",
     "No space left on device"},
    {Id::SystemQuotaExceeded, "Speicherkontingent überschritten",
     "Disk quota exceeded"},
    {Id::SystemIsDirectory, "Ist ein Verzeichnis", "Is a directory"},
    {Id::SystemNotDirectory, "Ein Teil des Pfades ist kein Verzeichnis",
     "A part of the path is not a directory"},
    {Id::SystemNameTooLong, "Dateiname zu lang", "File name too long"},
    {Id::SystemInputOutput, "Ein-/Ausgabefehler", "Input/output error"},
    {Id::SystemTooManyFiles, "Zu viele offene Dateien", "Too many open files"},
    {Id::SystemFileTooLarge, "Datei zu groß", "File too large"},
    {Id::SystemBrokenPipe, "Die Gegenseite hat die Pipe geschlossen",
     "Broken pipe: the reader has gone"},
    {Id::SystemNoDevice, "Kein solches Gerät oder Adresse",
     "No such device or address"},

    // A long computation.
    {Id::ProgressTitle, "Berechnung", "Computing"},
    {Id::ProgressBoxText,
     "Berechnung läuft ... {percent} %\n"
     "{pass}, x = {x}\n"
     "\n"
     "Abbruch mit <ESC>",
     "Computing ... {percent} %\n"
     "{pass}, x = {x}\n"
     "\n"
     "Cancel: <ESC>"},
    {Id::ProgressLine, "Berechnung läuft ... {percent} % ({pass}, x = {x})",
     "Computing ... {percent} % ({pass}, x = {x})"},
    {Id::ProgressPassRange, "Wertebereich", "range"},
    {Id::ProgressPassCurve, "Kurve", "curve"},
    {Id::ProgressPassSolutions, "Lösungen", "solutions"},

    // The picture.
    {Id::ContinueHint, "Weiter mit <ESC>", "Continue: <ESC>"},
    {Id::EquationPrefix, "dy/dx = ", "dy/dx = "},
    {Id::PictureTitle, "dglplot - dy/dx = {formula}",
     "dglplot - dy/dx = {formula}"},
    {Id::SystemPictureTitle, "dglplot - dx/dt = {dx}, dy/dt = {dy}",
     "dglplot - dx/dt = {dx}, dy/dt = {dy}"},
    {Id::NoGraphicsDriver, "Kann Grafiktreiber nicht finden",
     "Cannot find a graphics driver"},
    {Id::NoGraphicsBecause, "Kann Grafiktreiber nicht finden: {reason}",
     "Cannot find a graphics driver: {reason}"},
    {Id::WindowClosed, "Grafikfenster geschlossen", "Picture window closed"},
    {Id::TerminalNotWritable, "Terminal nicht beschreibbar",
     "Terminal not writable"},
    {Id::WindowRefused, "{detail}", "{detail}"},

    // The explorer's band: each line at most 58 characters.
    {Id::ExplorerHelp,
     "R Feld  L Linien  + - Zoom  Strg+Pfeil schieben  Esc Ende\n"
     "Pfeile Kreuz  Enter/Klick Lösung  Rück löschen  0 Anfang",
     "R field  L lines  + - zoom  0 first view  Esc end\n"
     "Arrows cross  Enter/click add  Bksp remove  Ctrl+arrow pan"},
    {Id::ExplorerTooManyCurves, "Höchstens 16 Lösungen",
     "At most 16 solutions"},
    {Id::ExplorerNoValues, "Werte des Bildes unbekannt",
     "The picture's values are unknown"},
    {Id::ExplorerViewNotPossible, "Ausschnitt nicht darstellbar",
     "This view cannot be shown"},
    {Id::ExplorerCurveFault, "{fault} bei x = {x}", "{fault} at x = {x}"},
    {Id::ExplorerCrosshair, "x = {x}   y = {y}", "x = {x}   y = {y}"},

    // The phase explorer's band: each line at most 58 characters.
    {Id::PhaseHelp,
     "R Feld N Nullklinen E Gleichgew. S Separatrizen T Zeit\n"
     "Enter/Klick Bahn  Rück löscht  +- Zoom  0 Anfang  Esc Ende",
     "R field N nullclines E equilibria S separatrices T time\n"
     "Enter/click add  Bksp remove  + - zoom  0 first  Esc end"},
    {Id::PhaseTooManyTrajectories, "Höchstens 16 Bahnen",
     "At most 16 trajectories"},
    {Id::PhaseEquilibrium, "{kind} bei ({x}, {y})", "{kind} at ({x}, {y})"},
    {Id::PhaseRealEigenvalues, "Eigenwerte {first} und {second}",
     "Eigenvalues {first} and {second}"},
    {Id::PhaseComplexEigenvalues, "Eigenwerte {re} ± {im} i",
     "Eigenvalues {re} ± {im} i"},
    {Id::PhaseSaddle, "Sattel", "Saddle"},
    {Id::PhaseStableNode, "Stabiler Knoten", "Stable node"},
    {Id::PhaseUnstableNode, "Instabiler Knoten", "Unstable node"},
    {Id::PhaseStableSpiral, "Stabiler Strudel", "Stable spiral"},
    {Id::PhaseUnstableSpiral, "Instabiler Strudel", "Unstable spiral"},
    {Id::PhaseCenter, "Zentrum", "Center"},
    {Id::PhaseDegenerate, "Entartet", "Degenerate"},
    {Id::PhaseLeftBox, "Bahn verlässt das Bild bei t = {t}",
     "Trajectory leaves the picture at t = {t}"},
    {Id::PhaseStepBudget, "Bahn: zu viele Schritte bis t = {t}",
     "Trajectory: too many steps by t = {t}"},
    {Id::PhaseFault, "{fault} bei t = {t}", "{fault} at t = {t}"},

    // The command line.
    {Id::CliUsage, kUsageGerman, kUsageEnglish},
    {Id::CliHelp, kHelpGerman, kHelpEnglish},
    {Id::CliUnknownOption, "unbekannte Option {option}",
     "unknown option {option}"},
    {Id::CliMissingValue, "es fehlt der Wert zu {option}",
     "missing value for {option}"},
    {Id::CliNoCommand, "kein Befehl angegeben", "no command given"},
    {Id::CliUnknownCommand, "unbekannter Befehl {command}",
     "unknown command {command}"},
    {Id::CliUnexpectedArgument, "unerwartetes Argument {argument}",
     "unexpected argument {argument}"},
    {Id::CliUnknownLanguage, "unbekannte Sprache (de oder en): {language}",
     "unknown language (de or en): {language}"},
    {Id::CliInputError, "Eingabefehler: {reason}", "Input error: {reason}"},
    {Id::CliFormulaNotCp437,
     "die Formel enthält Zeichen außerhalb von Codepage 437: {formula}",
     "the formula holds characters outside code page 437: {formula}"},
    {Id::CliFormulaTooLong, "die Formel ist länger als 255 Zeichen",
     "the formula is longer than 255 characters"},
    {Id::CliNumberOutOfRange,
     "{field} liegt außerhalb des Zahlenbereichs: \"{found}\"",
     "{field} is out of the number range: \"{found}\""},
    {Id::CliNotANumber, "{field} ist keine Zahl: \"{found}\"",
     "{field} is not a number: \"{found}\""},
    {Id::CliNotLess, "x_min = {x_min} ist nicht kleiner als x_max = {x_max}",
     "x_min = {x_min} is not less than x_max = {x_max}"},
    {Id::CliStdoutWriteError, "Standardausgabe: Schreibfehler",
     "standard output: write error"},
    {Id::CliRenderNeedsFile, "render braucht eine Plotdatei",
     "render needs a plot file"},
    {Id::CliRenderOneFile, "render nimmt nur eine Plotdatei",
     "render takes only one plot file"},
    {Id::CliShowNeedsFile, "show braucht eine Plotdatei",
     "show needs a plot file"},
    {Id::CliShowOneFile, "show nimmt nur eine Plotdatei",
     "show takes only one plot file"},
    {Id::CliShowFileOrOptions,
     "show nimmt eine Plotdatei oder Optionen des Problems, nicht beides",
     "show takes a plot file or the problem's options, not both"},

    {Id::CliOptionTakesNoValue, "die Option nimmt keinen Wert: {option}",
     "the option takes no value: {option}"},
    {Id::CliRenderNeedsPicture, "render braucht --png, --svg oder --pdf DATEI",
     "render needs --png, --svg or --pdf FILE"},
    {Id::CliStartNotAPoint, "erwartet X,Y (zwei Zahlen): \"{found}\"",
     "expects X,Y (two numbers): \"{found}\""},
    {Id::CliTooManyStarts, "höchstens 16 Startpunkte, gegeben: \"{found}\"",
     "at most 16 start points, given: \"{found}\""},
    {Id::CliViewNotFourNumbers,
     "erwartet XMIN,XMAX,YMIN,YMAX (vier Zahlen): \"{found}\"",
     "expects XMIN,XMAX,YMIN,YMAX (four numbers): \"{found}\""},
    {Id::CliViewEmpty,
     "XMIN muss kleiner als XMAX und YMIN kleiner als YMAX sein: \"{found}\"",
     "XMIN must be less than XMAX and YMIN less than YMAX: \"{found}\""},
    {Id::CliViewTooNarrow,
     "zu schmal für die etwa 12 Stellen der Zahlen, oder zu groß: "
     "\"{found}\"",
     "too narrow for the numbers' about 12 digits, or too large: "
     "\"{found}\""},
    {Id::CliUnknownTheme, "erwartet light oder dark: \"{found}\"",
     "expects light or dark: \"{found}\""},
    {Id::CliOneStreamOutput,
     "nur eine Ausgabe kann auf die Standardausgabe gehen",
     "only one output can go to standard output"},
    {Id::CliPictureAxesUnreadable,
     "Achsen des Bildes nicht lesbar, keine Ebenen möglich: {file}",
     "the picture's axes cannot be read, no layers possible: {file}"},

    // Systems of two equations.
    {Id::SystemEquation, "dx/dt = {dx}, dy/dt = {dy}",
     "dx/dt = {dx}, dy/dt = {dy}"},
    {Id::SystemEquationFieldAt,
     "dx/dt = {dx}, dy/dt = {dy}  (Feld bei t = {t})",
     "dx/dt = {dx}, dy/dt = {dy}  (field at t = {t})"},
    {Id::CliHelpSystems, kHelpSystemsGerman, kHelpSystemsEnglish},
    {Id::CliSystemMixed,
     "Optionen eines Systems ({system}) und einer einzelnen Gleichung "
     "({scalar}) gehen nicht zusammen",
     "options of a system ({system}) and of a single equation ({scalar}) "
     "do not mix"},
    {Id::CliSystemNotLess,
     "t_min = {t_min} ist nicht kleiner als t_max = {t_max}",
     "t_min = {t_min} is not less than t_max = {t_max}"},
    {Id::CliAccuracyNotPositive, "e = {e} ist nicht größer als 0",
     "e = {e} is not greater than 0"},
    {Id::ParameterMissingValue,
     "Parameter {number} \"{entry}\": es fehlt NAME=WERT",
     "parameter {number} \"{entry}\": expected NAME=VALUE"},
    {Id::ParameterBadName,
     "Parameter {number} \"{entry}\": der Name muss 1 bis 6 Buchstaben haben",
     "parameter {number} \"{entry}\": the name must be 1 to 6 letters"},
    {Id::ParameterReservedName,
     "Parameter {number} \"{entry}\": x, y, t und Funktionen sind keine "
     "Namen",
     "parameter {number} \"{entry}\": x, y, t and functions are no names"},
    {Id::ParameterDuplicateName,
     "Parameter {number} \"{entry}\": der Name kommt schon vor",
     "parameter {number} \"{entry}\": the name is given twice"},
    {Id::ParameterBadValue,
     "Parameter {number} \"{entry}\": der Wert ist keine Zahl",
     "parameter {number} \"{entry}\": the value is not a number"},
    {Id::ParameterTooMany,
     "Parameter {number} \"{entry}\": höchstens 32 Parameter",
     "parameter {number} \"{entry}\": at most 32 parameters"},
    {Id::CliParameterUnused, "die Formel benutzt {name} nicht: \"{entry}\"",
     "the formula does not use {name}: \"{entry}\""},
    {Id::CliSweepSyntax,
     "erwartet NAME=VON:BIS:ANZAHL (zwei Zahlen, ANZAHL 2 bis 16): "
     "\"{found}\"",
     "expects NAME=FROM:TO:COUNT (two numbers, COUNT 2 to 16): \"{found}\""},
    {Id::CliSweepCount, "ANZAHL muss 2 bis 16 sein: \"{found}\"",
     "COUNT must be 2 to 16: \"{found}\""},
    {Id::CliSweepAndParameter,
     "{name} ist schon mit --param gegeben: \"{found}\"",
     "{name} is given with --param already: \"{found}\""},
    {Id::MenuParameter, "~P~arameter", "~P~arameters"},
    {Id::ParameterTitle, "Parameter", "Parameters"},
    {Id::ParameterLabel, "~W~erte", "~V~alues"},
    {Id::ParameterHint, "z. B. k=0.5, a=2 (höchstens 32)",
     "e.g. k=0.5, a=2 (at most 32)"},
    // German keyboards type [ ] { } with AltGr: the German texts name those
    // keys.
    {Id::ExplorerParameter,
     "{name} = {value}   AltGr+8/9 Schritt, AltGr+7/0 fein",
     "{name} = {value}   [ ] step, {{ }} fine"},
    {Id::ExplorerNoParameters, "Keine Parameter (Menü Parameter)",
     "No parameters (menu Parameters)"},
    {Id::ExplorerHelpParameters,
     "P Parameter  AltGr+8/9 -/+ 1/10, AltGr+7/0 1/100  0 Anfang\n"
     "R Feld  L Linien  + - Zoom  Enter Lösung  Esc Ende",
     "P parameter  [ ] value -/+ 1/10, {{ }} 1/100  0 first\n"
     "R field  L lines  + - zoom  Enter add  Esc end"},
    {Id::SweepLegendEntry, "{name} = {value}", "{name} = {value}"},
    {Id::ExplorerHelpIsoclines,
     "I Isoklinen f(x, y) = c für c = -2, -1, -1/2, 0, 1/2, 1, 2\n"
     "c = 0 in eigener Farbe: waagrechte Tangenten  H zurück",
     "I isoclines f(x, y) = c for c = -2, -1, -1/2, 0, 1/2, 1, 2\n"
     "c = 0 in a colour of its own: horizontal tangents  H back"},
    {Id::CliSystemParameterUnused,
     "keine Gleichung des Systems benutzt {name}: \"{entry}\"",
     "no equation of the system uses {name}: \"{entry}\""},
    {Id::CliParameterIsVariable,
     "{name} ist eine Variable des Systems, kein Parameter",
     "{name} is a variable of the system, not a parameter"},
    // The phase explorer's help with parameters: each line at most 58
    // ("{{ }}" are the two braces).
    {Id::PhaseHelpParameters,
     "P Parameter  AltGr+8/9 -/+ 1/10, AltGr+7/0 1/100  0 Anfang\n"
     "R Feld N Nullklinen E Gleichgew. S Separatrizen T Zeit",
     "P parameter  [ ] value -/+ 1/10, {{ }} 1/100  0 first\n"
     "R field N nullclines E equilibria S separatrices T time"},
    {Id::CliSweepTime,
     "--sweep zeichnet die Phasenebene, nicht mit --time (die Werte stehen "
     "in --csv)",
     "--sweep draws the phase plane, not with --time (--csv has the values)"},

    // Problems of n equations and the engine's methods.
    {Id::CliOdeSyntax,
     "erwartet NAME' = FORMEL (oder NAME'' = ... für zweite Ordnung): "
     "\"{equation}\"",
     "expects NAME' = FORMULA (or NAME'' = ... for second order): "
     "\"{equation}\""},
    {Id::CliOdeDefinedTwice, "{name} hat schon eine Gleichung: \"{equation}\"",
     "{name} has an equation already: \"{equation}\""},
    {Id::CliOdeTooMany, "höchstens 10 Variablen: \"{equation}\"",
     "at most 10 variables: \"{equation}\""},
    {Id::CliInitNotAssignment, "erwartet NAME=WERT,...: \"{found}\"",
     "expects NAME=VALUE,...: \"{found}\""},
    {Id::CliUnknownVariable, "{name} ist keine Variable des Systems",
     "{name} is no variable of the system"},
    {Id::CliValueNotANumber, "keine Zahl: \"{found}\"",
     "not a number: \"{found}\""},
    {Id::CliMissingStart, "es fehlt der Anfangswert von {name}",
     "the start value of {name} is missing"},
    {Id::CliUnknownMethod,
     "unbekanntes Verfahren \"{found}\" (dopri5, dop853, england, rodas)",
     "unknown method \"{found}\" (dopri5, dop853, england, rodas)"},
    {Id::CliToleranceNotPositive, "keine Zahl größer als 0: \"{found}\"",
     "not a number greater than 0: \"{found}\""},
    {Id::CliBadPlotAxes,
     "erwartet zwei (3-D: drei) verschiedene Namen aus t und den Variablen: "
     "\"{found}\"",
     "expects two (3-D: three) different names among t and the variables: "
     "\"{found}\""},
    {Id::CliTooManySamples,
     "\"{found}\" gäbe mehr als {max} Zeilen; ein DT ab {smallest} nehmen",
     "\"{found}\" would give more than {max} rows; take a DT of at least "
     "{smallest}"},
    {Id::PhaseStiff, "Steif bei t = {t}: Verfahren rodas nehmen",
     "Stiff at t = {t}: use the method rodas"},
    {Id::CliStiffEnd,
     "das Problem ist steif, die Bahn endet bei t = {t}; --method rodas "
     "rechnet es",
     "the problem is stiff, the trajectory ends at t = {t}; --method rodas "
     "computes it"},
    {Id::CliEndLeftBox,
     "die Bahn endet bei t = {t} vor t1 = {end}: sie verlässt den Bereich des "
     "Bildes",
     "the trajectory ends at t = {t} before t1 = {end}: it leaves the "
     "picture's range"},
    {Id::CliEndStepBudget,
     "die Bahn endet bei t = {t} vor t1 = {end}: sie hat ihre {steps} Schritte "
     "getan",
     "the trajectory ends at t = {t} before t1 = {end}: it has taken its "
     "budget of {steps} steps"},
    {Id::CliEndFault, "die Bahn endet bei t = {t} vor t1 = {end}: {fault}",
     "the trajectory ends at t = {t} before t1 = {end}: {fault}"},
    {Id::OdeEquation, "d{name}/dt = {formula}", "d{name}/dt = {formula}"},
    {Id::CliHelpEngine, kHelpEngineGerman, kHelpEngineEnglish},
    {Id::FileErrorUnknownMethod,
     "unbekanntes Verfahren \"{found}\" (dopri5, dop853, england, rodas)",
     "unknown method \"{found}\" (dopri5, dop853, england, rodas)"},
    {Id::SystemMethodLabel, "Verfahren", "Method"},
    {Id::SystemMethodError,
     "Eingabefehler:\n"
     "unbekanntes Verfahren \"{found}\"\n"
     "dopri5, dop853, england oder rodas",
     "Input error:\n"
     "unknown method \"{found}\"\n"
     "dopri5, dop853, england or rodas"},
    {Id::ParameterBadSystemName,
     "Parameter {number} \"{entry}\": der Name muss ein Buchstabe sein, dann "
     "Buchstaben, Ziffern oder _ (höchstens 16 Zeichen)",
     "parameter {number} \"{entry}\": the name must be a letter, then "
     "letters, digits or _ (at most 16 characters)"},
    {Id::DefinitionNotAssignment, "erwartet NAME=FORMEL: \"{found}\"",
     "expected NAME=FORMULA: \"{found}\""},
    {Id::DefinitionBadName,
     "Definition {name}: der Name muss ein Buchstabe sein, dann Buchstaben, "
     "Ziffern oder _ (höchstens 16 Zeichen)",
     "definition {name}: the name must be a letter, then letters, digits or _ "
     "(at most 16 characters)"},
    {Id::DefinitionReservedName,
     "Definition {name}: t, pi und Funktionen sind keine Namen",
     "definition {name}: t, pi and functions are no names"},
    {Id::DefinitionShadowsVariable,
     "Definition {name}: {name} ist schon eine Variable",
     "definition {name}: {name} is a variable already"},
    {Id::DefinitionShadowsParameter,
     "Definition {name}: {name} ist schon ein Parameter",
     "definition {name}: {name} is a parameter already"},
    {Id::DefinitionDefinedTwice, "Definition {name}: der Name kommt schon vor",
     "definition {name}: the name is given twice"},
    {Id::DefinitionUsesItself,
     "Definition {name}: benutzt sich selbst; eine Definition benutzt nur die "
     "vor ihr",
     "definition {name}: uses itself; a definition uses only those before "
     "it"},
    {Id::DefinitionUsesLater,
     "Definition {name}: benutzt {other}, das erst danach kommt; "
     "{other} nach vorn stellen",
     "definition {name}: uses {other}, which comes after it; put {other} "
     "first"},
    {Id::DefinitionTooMany, "Definition {name}: höchstens 32 Definitionen",
     "definition {name}: at most 32 definitions"},
    {Id::SystemDefinitionsLabel, "~D~efinitionen", "~D~efinitions"},
    {Id::FileErrorBadDefinition,
     "erwartet NAME := FORMEL (NAME: ein Buchstabe, dann Buchstaben, Ziffern "
     "oder _): \"{found}\"",
     "expected NAME := FORMULA (NAME: a letter, then letters, digits or _): "
     "\"{found}\""},
    {Id::EventNoEquals,
     "{option} \"{event}\": erwartet LINKS=RECHTS[:up|:down][:stop]",
     "{option} \"{event}\": expected LEFT=RIGHT[:up|:down][:stop]"},
    {Id::EventEmptySide, "{option} \"{event}\": eine Seite von = ist leer",
     "{option} \"{event}\": a side of = is empty"},
    {Id::EventUnknownFlag,
     "{option} \"{event}\": unbekannter Zusatz \":{flag}\" (up, down, stop)",
     "{option} \"{event}\": unknown flag \":{flag}\" (up, down, stop)"},
    {Id::EventTwoFlags,
     "{option} \"{event}\": \":{flag}\" zu viel (eine Richtung, ein stop)",
     "{option} \"{event}\": \":{flag}\" once too often (one direction, one "
     "stop)"},
    {Id::EventBadSide,
     "{option} \"{event}\": {side} Seite, Spalte {column}: {reason}",
     "{option} \"{event}\": {side} side, column {column}: {reason}"},
    {Id::EventTooMany,
     "höchstens 16 Ereignisse und Schnitte zusammen, nicht {count}",
     "at most 16 events and sections together, not {count}"},
    {Id::CliHelpEvents, kHelpEventsGerman, kHelpEventsEnglish},
    {Id::EventSideLeft, "linke", "left"},
    {Id::EventSideRight, "rechte", "right"},
    {Id::CliBadView3,
     "erwartet AZIMUT,ELEVATION in Grad, ELEVATION von -90 bis 90: "
     "\"{found}\"",
     "expects AZIMUTH,ELEVATION in degrees, ELEVATION from -90 to 90: "
     "\"{found}\""},
    {Id::CliView3NeedsDepth, "gilt für die 3-D-Ansicht: --plot mit drei Namen",
     "is for the 3-D view: --plot with three names"},
    {Id::PhaseAxisNone, "keine", "none"},
    {Id::PhaseAxesLine, "Achsen: X {h}  Y {v}  Z {d}",
     "Axes: X {h}  Y {v}  Z {d}"},
    {Id::PhaseView3Line,
     "X {h} Y {v} Z {d}  Azimut {azimuth}° Elev. {elevation}° Zoom {zoom}",
     "X {h} Y {v} Z {d}  azimuth {azimuth}° elev. {elevation}° zoom {zoom}"},
    {Id::PhaseStartInPlane,
     "{h} = {x}, {v} = {y}\n"
     "Enter: Bahn von hier, die übrigen Variablen vom Start",
     "{h} = {x}, {v} = {y}\n"
     "Enter: trajectory from here, the other variables from the start"},
    {Id::PhaseOnlyPlaneOfTwo,
     "Feld und Nullklinen nur in der Ebene von zwei Gleichungen",
     "Field and nullclines only in the plane of two equations"},
    {Id::PhaseEquilibriaOnlyPlane,
     "Gleichgewichte: nur Ebene von zwei Gleichungen und 3-D",
     "Equilibria only in the plane of two equations and in 3-D"},
    {Id::PhaseSeparatricesOnlyPlane,
     "Separatrizen nur in der Ebene von zwei Gleichungen",
     "Separatrices only in the plane of two equations"},
    {Id::PhaseHelpAxes,
     "X Y Achsen der Ebene (t, Variablen)  Z Tiefe: keine/3-D\n"
     "Strg+Pfeil Bild/Pos1/Ende schieben  H nochmal: Zyklen",
     "X Y axes of the plane (t, variables)  Z depth: none/3-D\n"
     "Ctrl+arrow PgUp/PgDn/Home/End pan  H again: cycles"},
    {Id::PhaseHelp3d,
     "Pfeile/Ziehen drehen  + - Zoom  0 Anfang  X Y Z Achsen\n"
     "Z keine: Ebene  T Zeit  E Gleichgew.  L Linien  Esc Ende",
     "Arrows/drag turn  + - zoom  0 first  X Y Z axes\n"
     "Z to none: plane  T time  E equilibria  L lines  Esc end"},

    // Systems of n equations in the System dialog and the system file.
    {Id::SystemEquationLabel, "d{name}/dt =", "d{name}/dt ="},
    {Id::SystemStartLabel, "{name}0 =", "{name}0 ="},
    {Id::SystemNameHeading, "Name", "Name"},
    {Id::ButtonNewEquation, "~N~eu", "~N~ew"},
    {Id::ButtonRemoveEquation, "~L~öschen", "~R~emove"},
    {Id::SystemNoEquation, "Eine Gleichung bleibt mindestens stehen",
     "At least one equation stays"},
    {Id::SystemTooManyEquations, "Höchstens {maximum} Gleichungen",
     "At most {maximum} equations"},
    {Id::SystemBadVariableName,
     "Gleichung {number}: \"{name}\" ist kein Name (ein Buchstabe, dann "
     "Buchstaben, Ziffern oder _)",
     "Equation {number}: \"{name}\" is no name (a letter, then letters, "
     "digits or _)"},
    {Id::SystemReservedVariable,
     "Gleichung {number}: {name} ist vergeben (t, pi und Funktionen)",
     "Equation {number}: {name} is taken (t, pi and functions)"},
    {Id::SystemDuplicateVariable,
     "Gleichung {number}: die Variable {name} steht doppelt",
     "Equation {number}: the variable {name} appears twice"},
    {Id::SystemVariableIsParameter,
     "Gleichung {number}: {name} ist schon ein Parameter",
     "Equation {number}: {name} is a parameter already"},
    {Id::SystemEmptyFormula, "Gleichung {number}: d{name}/dt ohne Formel",
     "Equation {number}: d{name}/dt without a formula"},
    {Id::SystemStartMissing, "Gleichung {number}: Anfangswert {name}0 fehlt",
     "Equation {number}: start value {name}0 is missing"},
    {Id::FileErrorTooManyEquations, "{found}: mehr als {maximum} Gleichungen",
     "{found}: more than {maximum} equations"},
    {Id::FileErrorBadVariableName,
     "{found}: keine Variable (ein Buchstabe, dann Buchstaben, Ziffern oder "
     "_; nicht t, pi oder eine Funktion)",
     "{found}: no variable (a letter, then letters, digits or _; not t, pi "
     "or a function)"},
    {Id::FileErrorEmptyFormula, "{field} ohne Formel",
     "{field} without a formula"},
    {Id::CliSystemOneEquation, "{option}: das System hat nur eine Gleichung",
     "{option}: the system has only one equation"},

    // Cycles and Lyapunov exponents (band lines at most 58 characters).
    {Id::CycleReport,
     "Zyklus: Periode {period}, {stability}, durch {state}; Multiplikatoren "
     "{multipliers}",
     "cycle: period {period}, {stability}, through {state}; multipliers "
     "{multipliers}"},
    {Id::CycleStable, "stabil", "stable"},
    {Id::CycleUnstable, "instabil", "unstable"},
    {Id::CycleNeutral, "neutral", "neutral"},
    {Id::CycleNone,
     "kein Zyklus gefunden (gesucht vom Start und vom Ende der Bahn)",
     "no cycle found (searched from the start and from the trajectory's "
     "end)"},
    {Id::LyapunovReport, "Lyapunov-Exponenten: {exponents}",
     "Lyapunov exponents: {exponents}"},
    {Id::LyapunovNone, "Lyapunov-Exponenten: keine, die Bahn endet vor t1",
     "Lyapunov exponents: none, the trajectory ends before t1"},
    {Id::PhaseCycle, "Zyklus: Periode {period}, {stability}",
     "Cycle: period {period}, {stability}"},
    {Id::PhaseMultipliers, "Multiplikatoren {multipliers}",
     "Multipliers {multipliers}"},
    {Id::PhaseCycleNone, "Kein Zyklus beim Fadenkreuz",
     "No cycle near the crosshair"},
    {Id::PhaseLyapunov, "Größter Lyapunov-Exponent der Bahn {value}",
     "Largest Lyapunov exponent of the trajectory {value}"},
    {Id::PhaseHelpDynamics,
     "C Zyklus beim Fadenkreuz  G größter Lyapunov-Exponent\n"
     "O Schnittbild/Bahnen (show --section)  H zurück",
     "C cycle near the crosshair  G largest Lyapunov exponent\n"
     "O section picture/orbits (show --section)  H back"},
    {Id::PhaseTooLong, "Aufgegeben: dauerte länger als 3 s",
     "Given up: it took longer than 3 s"},
    {Id::PhaseSectionShown, "Schnittbild: {count} Punkte  O zeigt die Bahnen",
     "Section picture: {count} points  O shows the orbits"},
    {Id::PhaseSectionShownOne, "Schnittbild: 1 Punkt  O zeigt die Bahnen",
     "Section picture: 1 point  O shows the orbits"},
    {Id::PhaseOrbitsShown, "Bahnen  O zeigt das Schnittbild",
     "Orbits  O shows the section picture"},
    {Id::PhaseNoSection, "Kein Schnitt: show --section \"x=0:up\" gibt einen",
     "No section: show --section \"x=0:up\" gives one"},
    {Id::PhaseNoSaddle, "Kein Sattel im Bild: keine Separatrizen",
     "No saddle in the view: no separatrices"},
    {Id::PhaseTimeLine, "Zeitbild: X t  Y {variables}  T Phasenbild",
     "Time picture: X t  Y {variables}  T phase picture"},
    {Id::ProgressPassContinuation, "Zweige", "branches"},
    {Id::CliVaryMissing, "continue braucht --vary NAME=VON:BIS",
     "continue needs --vary NAME=FROM:TO"},
    {Id::CliVarySyntax, "--vary: erwartet NAME=VON:BIS: \"{found}\"",
     "--vary: expected NAME=FROM:TO: \"{found}\""},
    {Id::CliVaryNotNumber, "--vary: keine Zahl: \"{value}\" in \"{found}\"",
     "--vary: not a number: \"{value}\" in \"{found}\""},
    {Id::CliVaryEmptyRange, "--vary: VON und BIS sind gleich: \"{found}\"",
     "--vary: FROM and TO are equal: \"{found}\""},
    {Id::CliSweepEmptyRange, "VON und BIS sind gleich: \"{found}\"",
     "FROM and TO are equal: \"{found}\""},
    {Id::CliContinuePlot,
     "--plot: erwartet {name},VARIABLE oder VARIABLE: \"{found}\"",
     "--plot: expected {name},VARIABLE or VARIABLE: \"{found}\""},
    {Id::CliNoEquilibrium,
     "kein Gleichgewicht für {name} von {from} bis {to} gefunden",
     "no equilibrium found for {name} from {from} to {to}"},
    {Id::CliHelpContinue,
     "Verzweigungsdiagramm:\n"
     "  dglplot continue [Optionen des Problems wie bei solve]\n"
     "                   --vary NAME=VON:BIS [--plot NAME,VARIABLE]\n"
     "                   [--png|--svg|--pdf|--csv|--json DATEI]\n"
     "  folgt den Gleichgewichten, während der Parameter NAME von VON bis "
     "BIS\n"
     "  läuft (Pseudo-Bogenlänge), mit ihrer Stabilität, den Umkehrpunkten "
     "(LP),\n"
     "  Hopf-Punkten (HB) und Verzweigungspunkten (BP), und den Zyklen, die "
     "an\n"
     "  den Hopf-Punkten entstehen. Stabil durchgezogen, instabil "
     "gestrichelt.\n"
     "  Ohne Ausgabedatei zeigt es das Diagramm wie show, mit Tasten:\n"
     "  Pfeile (Shift: 32 Pixel) oder Klick Fadenkreuz; das Band nennt den\n"
     "  nächsten Punkt: Parameter, Variable, Gleichgewicht oder Zyklus (mit\n"
     "  Periode), stabil oder nicht, LP/HB/BP. + - Zoom, Strg+Pfeile/Bild/\n"
     "  Pos1/Ende verschieben, 0 erstes Bild (das Diagramm wird nur neu\n"
     "  gezeichnet). Enter öffnet das Phasenbild beim Parameterwert des\n"
     "  Punktes mit seinem Zustand als Start; Esc dort führt zurück zum\n"
     "  Diagramm. H oder F1 Tasten, Esc Ende.",
     "Bifurcation diagram:\n"
     "  dglplot continue [problem options as for solve]\n"
     "                   --vary NAME=FROM:TO [--plot NAME,VARIABLE]\n"
     "                   [--png|--svg|--pdf|--csv|--json FILE]\n"
     "  follows the equilibria while the parameter NAME runs from FROM to "
     "TO\n"
     "  (pseudo-arclength), with their stability, the folds (LP), Hopf "
     "points (HB)\n"
     "  and branch points (BP), and the cycles born at the Hopf points. "
     "Stable\n"
     "  solid, unstable dashed. Without an output file it shows the diagram "
     "as\n"
     "  show does, with keys: arrows (Shift: 32 pixels) or a click move\n"
     "  the crosshair; the band reads the nearest point: parameter, variable,\n"
     "  equilibrium or cycle (with its period), stable or not, LP/HB/BP.\n"
     "  + - zoom, Ctrl+arrows/PgUp/PgDn/Home/End pan, 0 first view (the\n"
     "  diagram is only drawn again). Enter opens the phase picture at the\n"
     "  point's parameter value with its state as the start; Esc there\n"
     "  returns to the diagram. H or F1 keys, Esc end."},

    // The explorer of a diagram (band lines at most 58 characters).
    {Id::DiagramHelp,
     "Pfeile/Klick Kreuz  Enter Phasenbild  + - Zoom  0 Anfang\n"
     "Strg+Pfeil/Bild/Pos1/Ende schieben  Esc Ende/zurück",
     "Arrows/click cross  Enter phase picture  + - zoom  0 first\n"
     "Ctrl+arrow/PgUp/PgDn/Home/End pan  Esc end/back"},
    {Id::DiagramPoint, "{parameter} = {value}   {variable} = {y}",
     "{parameter} = {value}   {variable} = {y}"},
    {Id::DiagramEquilibriumStable, "Gleichgewicht, stabil",
     "Equilibrium, stable"},
    {Id::DiagramEquilibriumUnstable,
     "Gleichgewicht, instabil (instabile Dimension {dimension})",
     "Equilibrium, unstable (unstable dimension {dimension})"},
    {Id::DiagramCycleGreatest,
     "Zyklus, Periode {period}, {stability}; größtes {variable}",
     "Cycle, period {period}, {stability}; greatest {variable}"},
    {Id::DiagramCycleLeast,
     "Zyklus, Periode {period}, {stability}; kleinstes {variable}",
     "Cycle, period {period}, {stability}; least {variable}"},
    {Id::DiagramFold, "{label}: Umkehrpunkt der Gleichgewichte",
     "{label}: fold of the equilibria"},
    {Id::DiagramHopf,
     "{label}: Hopf-Punkt, Zyklen entstehen mit Periode {period}",
     "{label}: Hopf point, cycles are born with period {period}"},
    {Id::DiagramBranchPoint, "{label}: Verzweigungspunkt der Gleichgewichte",
     "{label}: branch point of the equilibria"},

    // The command line's checks of names and of options given twice.
    {Id::CliOdeReservedName,
     "{name} ist kein Variablenname (t, pi und Funktionen sind vergeben)",
     "{name} cannot name a variable (t, pi and functions are taken)"},
    {Id::CliValueTwice, "der Wert von {name} steht doppelt",
     "the value of {name} is given twice"},
    {Id::CliOptionTwice, "die Option {option} steht zweimal",
     "option {option} given twice"},
    {Id::CliSameOutputFile, "zwei Ausgaben in dieselbe Datei: {file}",
     "two outputs to the same file: {file}"},
    {Id::CliOutputIsInput, "die Ausgabe {file} ist die gelesene Plotdatei",
     "the output {file} is the plot file being read"},
    {Id::SectionNoEquals,
     "{option} \"{event}\": erwartet LINKS=RECHTS[:up|:down]",
     "{option} \"{event}\": expected LEFT=RIGHT[:up|:down]"},
    {Id::SectionUnknownFlag,
     "{option} \"{event}\": unbekannter Zusatz \":{flag}\" (up, down)",
     "{option} \"{event}\": unknown flag \":{flag}\" (up, down)"},
    {Id::SectionTwoFlags,
     "{option} \"{event}\": \":{flag}\" zu viel (eine Richtung)",
     "{option} \"{event}\": \":{flag}\" once too often (one direction)"},
};

// The rows must stand in the order of their ids, one for each.
constexpr bool InIdOrder() {
  // Serves two purposes: inside the loop it is the id value the next row must carry, and after the
  // loop it is the number of rows seen. Starting at 0 is right because no enumerator of MessageId
  // is given a value of its own, so CompileCodeFieldFull is 0, CompileOperatorExpected is 1, and
  // so on without gaps. Giving an enumerator an explicit value would break this link between
  // position and id, and the check would then fail even with the rows in the right order.
  int index = 0;
  // Goes through the rows in array order, because the position itself is what is being tested.
  // Rising ids alone would not do: the sequence 0, 1, 3 is sorted, yet it would leave id 3 at
  // index 2. The loop can run inside the compiler only because kEntries is constexpr, so anything
  // put into a row, the help texts included, must be a constant expression too.
  for (const MessageEntry& entry : kEntries) {
    // The comparison uses the value before the increment, and the increment then counts the row.
    // In the right order, the first row compares 0 with 0 and leaves index at 1, the second
    // compares 1 with 1 and leaves 2. If the row of CompileOperatorExpected (1) were left out, the
    // row of CompileOpenParenExpected (2) would meet index 1 and fail. A row entered twice fails
    // the same way: the second copy of id 0 would meet index 1. The cast is needed because an enum
    // class does not convert to int by itself.
    if (static_cast<int>(entry.id) != index++) {
      // One wrong row settles the result, and the rows after it would mostly be shifted as well.
      // The function does not say which row it was. To find it, compare the rows with the
      // enumerators around the latest change, looking for the first place where the two lists
      // part.
      return false;
    }
  }
  // Catches what the loop cannot see: rows left out at the end. Without the row of
  // FileErrorBadDefinition, the last id before Count, each remaining row would still match its
  // index, but index would stop at kMessageCount - 1 and the result would be false. It also
  // rejects a surplus row for Count itself: that row would pass the loop at index kMessageCount
  // and push index to kMessageCount + 1. Together with the loop, a true result means that the ids
  // 0 to kMessageCount - 1 each have exactly one row, at the index of the same number.
  return index == kMessageCount;
}
// Stops the build when enum and table disagree; otherwise a shifted row would show up only as a
// wrong text on the screen. A new message therefore needs an enumerator before Count and a row at
// the same place in kEntries, and moving an enumerator means moving its row. Only the ids are
// compared. Swapped languages, a misspelt placeholder or a line too long for its band still
// compile, so check by hand that both texts of a row name the placeholders the caller fills. Their
// order may differ between the languages, and a name may occur twice, as {other} does in
// DefinitionUsesLater.
static_assert(InIdOrder(), "one row per MessageId, in the order of the ids");

}  // namespace

// The only way to the rows from other source files, since kEntries is in the unnamed namespace.
// The row of an id is at index static_cast<int>(id): CompileOperatorExpected, for example, is at
// index 1. MessageId::Count is not a valid index, as it lies one past the last row, and the span's
// operator[] is not required to check that. The rows are const, so callers can read the texts but
// must put a filled-in message into storage of their own.
std::span<const MessageEntry> MessageTable() {
  // The array converts to a span, which is just a pointer and a length, so no row is copied. The
  // length comes from the array itself and equals kMessageCount, because the file would not
  // compile otherwise. The span does not own the rows, but kEntries has static storage duration,
  // so a caller may keep the span, or references to rows, until the program ends. Being constexpr,
  // the array is initialised before any dynamic initialisation runs, so the table can be read even
  // while other static objects are still being constructed. Making kEntries a local, non-static
  // array would leave the returned span dangling.
  return kEntries;
}

}  // namespace messages
