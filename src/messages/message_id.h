#pragma once

namespace messages {

/// Every text the user reads. The texts themselves, in each language, are
/// in message_table.cpp: format strings whose named placeholders ("{file}")
/// Format fills, so that each language puts the values where its words
/// want them.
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
  CompileCommaExpected,
  CompileNameTooLong,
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
  MenuSystem,
  StatusExit,
  StatusMenu,
  StatusCloseWindow,
  InfoTitle,
  InfoText,  ///< lines separated by "\n", each shown centred
  ButtonOk,
  CalculatorTitle,
  CalculatorError,  ///< the calculator's display after a failed operation
  NoTerminal,       ///< standard input or output is no terminal
  NoTerminalType,   ///< {term}: curses cannot drive the terminal TERM names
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

  // The system dialog (with InputAccuracy*, ButtonPicture and ButtonEnd).
  SystemTitle,
  SystemHeading,
  SystemTMinLabel,
  SystemTMaxLabel,
  SystemTRangeHeading,
  SystemStartHeading,
  SystemInputErrorText,  ///< lines separated by "\n", each shown centred

  // Plot files on the desktop.
  OpenFileTitle,
  SaveFileTitle,
  FileNameLabel,
  FileNotFound,
  FileExists,
  OverwriteQuestion,

  // File errors: the place, then the reason, one per files::FileErrorKind
  // in its order; {field} of a point is FileErrorPointField.
  FileErrorInLine,    ///< {file}, {line}, {reason}
  FileErrorInFile,    ///< {file}, {reason}: the error concerns the whole file
  FileErrorLineOnly,  ///< {line}, {reason}: below the path in a message box
  FileErrorSystem,
  FileErrorTooLarge,
  FileErrorEndsEarly,
  FileErrorNumberTooLong,
  FileErrorNotANumber,
  FileErrorNumberOutOfRange,
  FileErrorNotAnInteger,
  FileErrorNegative,
  FileErrorTooBig,
  FileErrorTickSpacingOutOfRange,
  FileErrorTooFewLabels,
  FileErrorPictureEncodingFailed,
  FileErrorNotPlainFile,
  FileErrorNoReader,
  FileErrorNotASystemFile,
  FileErrorNoAssignment,
  FileErrorUnknownName,
  FileErrorReservedName,
  FileErrorDuplicateName,
  FileErrorMissingKey,
  FileErrorFormulaTooLong,
  FileErrorTooManyParameters,
  FileErrorTimesNotIncreasing,
  FileErrorNotPositive,
  FileErrorControlCharacter,
  FileErrorPointField,  ///< {name} of point {point}
  // The operating system's errors a file can meet (errno).
  SystemNoSuchFile,
  SystemPermissionDenied,
  SystemReadOnly,
  SystemNoSpace,
  SystemQuotaExceeded,
  SystemIsDirectory,
  SystemNotDirectory,
  SystemNameTooLong,
  SystemInputOutput,
  SystemTooManyFiles,
  SystemFileTooLarge,
  SystemBrokenPipe,
  SystemNoDevice,

  // A long computation: the desktop's progress box and the command line's
  // progress line.
  ProgressTitle,
  ProgressBoxText,  ///< lines separated by "\n": {percent}, {pass}, {x}
  ProgressLine,     ///< {percent}, {pass}, {x}
  ProgressPassRange,
  ProgressPassCurve,
  ProgressPassSolutions,

  // The picture.
  ContinueHint,
  EquationPrefix,
  PictureTitle,        ///< the window's title: {formula}
  SystemPictureTitle,  ///< a system's window title: {dx}, {dy}
  NoGraphicsDriver,
  NoGraphicsBecause,  ///< {reason}: why no output could show the picture
  WindowClosed,       ///< the picture window was destroyed or its display lost
  TerminalNotWritable,
  WindowRefused,  ///< {detail}: what the window system said

  // The explorer's band.
  ExplorerHelp,  ///< two lines separated by "\n"
  ExplorerTooManyCurves,
  ExplorerNoValues,
  ExplorerViewNotPossible,
  ExplorerCurveFault,  ///< {fault}, {x}
  ExplorerCrosshair,   ///< {x}, {y}

  // The phase explorer's band.
  PhaseHelp,  ///< two lines separated by "\n"
  PhaseTooManyTrajectories,
  PhaseEquilibrium,         ///< {kind}, {x}, {y}
  PhaseRealEigenvalues,     ///< {first}, {second}
  PhaseComplexEigenvalues,  ///< {re}, {im}
  PhaseSaddle,
  PhaseStableNode,
  PhaseUnstableNode,
  PhaseStableSpiral,
  PhaseUnstableSpiral,
  PhaseCenter,
  PhaseDegenerate,
  PhaseLeftBox,     ///< {t}
  PhaseStepBudget,  ///< {t}
  PhaseFault,       ///< {fault}, {t}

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
  CliRenderNeedsFile,
  CliRenderOneFile,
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
  CliPictureAxesUnreadable,

  // Systems of two equations: their pictures' band and the command line.
  SystemEquation,         ///< {dx}, {dy}: the band's equation
  SystemEquationFieldAt,  ///< {dx}, {dy}, {t}: with the field's time
  CliHelpSystems,
  CliSystemMixed,          ///< {system}, {scalar}: an option of each
  CliSystemNotLess,        ///< {t_min}, {t_max}
  CliAccuracyNotPositive,  ///< {e}
  // Named parameters: their errors (the entry of the list, its number), the
  // command line's --param, --sweep and --exact, the desktop's dialog and the
  // explorer's keys.
  ParameterMissingValue,
  ParameterBadName,
  ParameterReservedName,
  ParameterDuplicateName,
  ParameterBadValue,
  ParameterTooMany,
  CliParameterUnused,
  CliSweepSyntax,
  CliSweepCount,
  CliSweepAndParameter,
  MenuParameter,
  ParameterTitle,
  ParameterLabel,
  ParameterHint,
  ExplorerParameter,
  ExplorerNoParameters,
  ExplorerHelpParameters,
  SweepLegendEntry,
  ExplorerHelpIsoclines,  ///< the help's second page: two lines

  // Named parameters of a system: the command line's check and the phase
  // explorer's keys.
  CliSystemParameterUnused,
  CliParameterIsVariable,  ///< {name}: a parameter named as a variable
  PhaseHelpParameters,     ///< two lines separated by "\n"
  CliSweepTime,

  // Problems of n equations and the engine's methods: the command line's
  // --ode, --init, --method, --rtol, --atol, --plot, --sample and --start
  // NAME=VALUE, and the end of a trajectory on a stiff problem.
  CliOdeSyntax,             ///< {equation}
  CliOdeDefinedTwice,       ///< {equation}, {name}
  CliOdeTooMany,            ///< {equation}
  CliInitNotAssignment,     ///< {found}
  CliUnknownVariable,       ///< {name}
  CliValueNotANumber,       ///< {found}
  CliMissingStart,          ///< {name}
  CliUnknownMethod,         ///< {found}
  CliToleranceNotPositive,  ///< {found}
  CliBadPlotAxes,           ///< {found}
  CliTooManySamples,        ///< {found}, {max}, {smallest}
  PhaseStiff,               ///< {t}
  CliStiffEnd,              ///< {t}
  CliEndLeftBox,            ///< {t}, {end}
  CliEndStepBudget,         ///< {t}, {end}, {steps}
  CliEndFault,              ///< {t}, {end}, {fault}
  OdeEquation,              ///< {name}, {formula}: one equation in the band
  CliHelpEngine,            ///< --help: n equations and the methods
  FileErrorUnknownMethod,   ///< {found}

  // The method line of the system dialog.
  SystemMethodLabel,
  SystemMethodError,  ///< {found}; lines separated by "\n", shown centred

  // Names of parameters of systems, and the helper definitions of systems:
  // --def, the system file's NAME := FORMULA lines, the system dialog.
  ParameterBadSystemName,      ///< {number}, {entry}
  DefinitionNotAssignment,     ///< {found}
  DefinitionBadName,           ///< {name}
  DefinitionReservedName,      ///< {name}
  DefinitionShadowsVariable,   ///< {name}
  DefinitionShadowsParameter,  ///< {name}
  DefinitionDefinedTwice,      ///< {name}
  DefinitionUsesItself,        ///< {name}
  DefinitionUsesLater,         ///< {name}, {other}
  DefinitionTooMany,           ///< {name}
  SystemDefinitionsLabel,      ///< the system dialog's label
  FileErrorBadDefinition,      ///< {found}

  // Events and sections: --event, --section, --events.
  EventNoEquals,     ///< {option}, {event}
  EventEmptySide,    ///< {option}, {event}
  EventUnknownFlag,  ///< {option}, {event}, {flag}
  EventTwoFlags,     ///< {option}, {event}, {flag}
  EventBadSide,      ///< {option}, {event}, {side}, {column}, {reason}
  EventTooMany,      ///< {count}
  CliHelpEvents,     ///< --help: events and sections
  EventSideLeft,     ///< "left" in EventBadSide
  EventSideRight,    ///< "right" in EventBadSide
  // The 3-D view, the axes of the phase explorer and its time picture.
  CliBadView3,          ///< {found}
  CliView3NeedsDepth,   ///< --view3 without a depth axis
  PhaseAxisNone,        ///< the depth axis of the plane
  PhaseAxesLine,        ///< {h}, {v}, {d}: the band's axes
  PhaseView3Line,       ///< {h}, {v}, {d}, {azimuth}, {elevation}, {zoom}
  PhaseStartInPlane,    ///< {h}, {x}, {v}, {y}; two lines
  PhaseOnlyPlaneOfTwo,  ///< R or N beyond the plane of a system of two
  PhaseEquilibriaOnlyPlane,
  PhaseSeparatricesOnlyPlane,
  PhaseHelpAxes,  ///< the help's second page; two lines
  PhaseHelp3d,    ///< the help in the 3-D view; two lines
  // Systems of n equations in the System dialog and the system file.
  SystemEquationLabel,        ///< {name}: "dx/dt =" of an equation's line
  SystemStartLabel,           ///< {name}: "x0 =" of its start value
  SystemNameHeading,          ///< heading of the variables' names
  ButtonNewEquation,          ///< adds an equation's line
  ButtonRemoveEquation,       ///< removes the focused equation's line
  SystemNoEquation,           ///< the last line cannot be removed
  SystemTooManyEquations,     ///< {maximum}
  SystemBadVariableName,      ///< {number}, {name}
  SystemReservedVariable,     ///< {number}, {name}
  SystemDuplicateVariable,    ///< {number}, {name}
  SystemVariableIsParameter,  ///< {number}, {name}
  SystemEmptyFormula,         ///< {number}, {name}
  SystemStartMissing,         ///< {number}, {name}
  FileErrorTooManyEquations,  ///< {found}, {maximum}
  FileErrorBadVariableName,   ///< {found}
  FileErrorEmptyFormula,      ///< {field}
  CliSystemOneEquation,       ///< {option}
  // Cycles and Lyapunov exponents: --cycle and --lyapunov in the report,
  // the phase explorer's C and Y keys in the band.
  CycleReport,        ///< {period}, {stability}, {state}, {multipliers}
  CycleStable,        ///< the word for a stable cycle
  CycleUnstable,      ///< the word for an unstable cycle
  CycleNeutral,       ///< the word for a cycle with a multiplier on the circle
  CycleNone,          ///< the report: no cycle found
  LyapunovReport,     ///< {exponents}
  LyapunovNone,       ///< the trajectory ended before t1
  PhaseCycle,         ///< {period}, {stability}: band line 1
  PhaseMultipliers,   ///< {multipliers}: band line 2
  PhaseCycleNone,     ///< no cycle near the crosshair
  PhaseLyapunov,      ///< {value}: the largest exponent
  PhaseHelpDynamics,  ///< the phase help's second page (H again)
  PhaseTooLong,       ///< a search given up after the time budget
  // The phase explorer's O: the section picture and the orbits.
  PhaseSectionShown,     ///< {count}: the section picture's points
  PhaseSectionShownOne,  ///< the section picture of one point
  PhaseOrbitsShown,      ///< the orbit picture again
  PhaseNoSection,        ///< O without a section: how to give one
  PhaseNoSaddle,         ///< S without a saddle in the view
  PhaseTimeLine,         ///< {variables}: the time picture's axes

  // Bifurcation diagrams: dglplot continue.
  ProgressPassContinuation,  ///< the progress line's pass
  CliVaryMissing,            ///< continue without --vary
  CliVarySyntax,             ///< {found}: not NAME=FROM:TO
  CliVaryNotNumber,          ///< {found}, {value}
  CliVaryEmptyRange,         ///< {found}: FROM = TO
  CliSweepEmptyRange,        ///< {found}: --sweep's FROM = TO
  CliContinuePlot,           ///< {found}, {name}: --plot of continue
  CliNoEquilibrium,          ///< {name}, {from}, {to}: nothing to follow
  CliHelpContinue,           ///< --help: the continue command
  // The explorer of a diagram: its band (each line at most 58 characters).
  DiagramHelp,                 ///< the keys; two lines
  DiagramPoint,                ///< {parameter}, {value}, {variable}, {y}
  DiagramEquilibriumStable,    ///< a stable equilibrium
  DiagramEquilibriumUnstable,  ///< {dimension}: eigenvalues right of 0
  DiagramCycleGreatest,        ///< {period}, {stability}, {variable}
  DiagramCycleLeast,           ///< {period}, {stability}, {variable}
  DiagramFold,                 ///< {label}
  DiagramHopf,                 ///< {label}, {period}: 2π/ω
  DiagramBranchPoint,          ///< {label}

  // The command line's checks of names and of options given twice.
  CliOdeReservedName,  ///< {name}: t, pi or a function as a variable
  CliValueTwice,       ///< {name}: a variable's value twice in NAME=VALUE,…
  CliOptionTwice,      ///< {option}: an option that is given once, twice
  CliSameOutputFile,   ///< {file}: two outputs to one file
  CliOutputIsInput,    ///< {file}: render's output is the plot file it reads
  // A section's own texts where an event's list :stop, which it has not.
  SectionNoEquals,     ///< {option}, {event}
  SectionUnknownFlag,  ///< {option}, {event}, {flag}
  SectionTwoFlags,     ///< {option}, {event}, {flag}

  Count  ///< the number of texts; not a text
};

/// The number of message ids.
inline constexpr int kMessageCount = static_cast<int>(MessageId::Count);

}  // namespace messages
