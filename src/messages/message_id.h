#pragma once

namespace messages {

/// Every fixed text the user reads. The texts themselves, in each
/// language, are in message_table.cpp.
enum class MessageId {
  // Compile errors, in the order of formula::CompileErrorKind.
  CompileCodeFieldFull,
  CompileOperatorExpected,
  CompileOpenParenExpected,
  CompileUnknownFunction,
  CompileCloseParenExpected,
  CompileOperandExpected,
  CompileBadConstant,
  CompileUnbalancedParenthesis,
  // Faults that end a computation.
  FaultDivisionByZero,
  FaultOverflow,
  FaultInvalidOperation,
  FaultStepTooSmall,
  FaultRangeTooNarrow,

  // The desktop: menu bar, status line, Info box.
  MenuInput,
  MenuLoad,
  MenuCalculator,
  MenuInfo,
  StatusExit,
  StatusMenu,
  StatusCloseWindow,
  InfoTitle,
  InfoText,  ///< lines separated by "\n", each shown centred
  ButtonOk,
  CalculatorTitle,
  NoTerminal,  ///< "(" the reason ")" follows; then NoTerminalHint
  NoTerminalHint,

  // The input dialog and the save question.
  InputTitle,
  InputEquationHeading,
  InputFormulaLabel,
  InputXMinLabel,
  InputXMaxLabel,
  InputXRangeHeading,
  InputYStartLabel,
  InputYStartHeading,
  InputAccuracyLabel,
  InputAccuracyHeading,
  ButtonPicture,
  ButtonEnd,
  InputErrorText,  ///< lines separated by "\n", each shown centred
  SaveTitle,
  SaveQuestion,
  ButtonYes,
  ButtonNo,

  // Plot files on the desktop.
  OpenFileTitle,
  SaveFileTitle,
  FileNameLabel,
  FileNotFound,
  FileExists,
  OverwriteQuestion,
  FileLine,  ///< "Zeile" before a line number of a file

  // The picture.
  ContinueHint,
  EquationPrefix,
  PictureTitlePrefix,
  NoGraphicsDriver,
  WindowClosed,  ///< the picture window was destroyed or its display lost

  // The command line.
  CliUsage,
  CliHelp,
  CliUnknownOption,
  CliMissingValue,
  CliNoCommand,
  CliUnknownCommand,
  CliUnexpectedArgument,
  CliUnknownLanguage,
  CliInputError,
  CliFormulaNotCp437,
  CliFormulaTooLong,
  CliNumberOutOfRange,
  CliNotANumber,
  CliNotLess,
  CliStdoutWriteError,
  CliPngEncodingFailed,
  CliRenderNeedsFile,
  CliRenderOneFile,
  CliRenderNeedsPng,
  CliShowNeedsFile,
  CliShowOneFile,
  CliShowFileOrOptions,

  // The command line's picture, layer and data options.
  CliOptionTakesNoValue,
  CliRenderNeedsPicture,
  CliStartNotAPoint,
  CliTooManyStarts,
  CliViewNotFourNumbers,
  CliViewEmpty,
  CliViewTooNarrow,
  CliUnknownTheme,
  CliOneStreamOutput,
  CliPictureFailed,
  CliPictureAxesUnreadable,

  Count  ///< the number of texts; not a text
};

/// The number of message ids.
inline constexpr int kMessageCount = static_cast<int>(MessageId::Count);

}  // namespace messages
