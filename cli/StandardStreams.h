// "-" as a file of corvelle apply: standard input as an input, standard
// output as the output, so that the tool sits in a pipe.
//
// Standard input is copied whole into a temporary file first, so that every
// reader (and the metadata reader, which seeks) reads a normal file. The
// painting for standard output is written as any output is, into a
// temporary folder, and copied to standard output only once it is complete:
// a failed or cancelled painting leaves nothing on standard output. Both
// temporaries are in $TMPDIR (else /tmp), registered so that every way out
// removes them, and messages name them "standard input" and "standard
// output".
#pragma once

#include "cli/Options.h"
#include "cli/Status.h"

#include <string>

namespace cli {

bool IsStandardStream(const std::string& argument);

// Puts temporary files in place of the "-" files of `options` (an empty
// file for standard input, filled by ReadStandardInput) and takes the
// output's format from --format. Refuses "-" as more than one input, a "-"
// output without --format or on a terminal, a "-" input from a terminal and
// --save-params -.
Status UseStandardStreams(Options& options);

// Copies standard input into its temporary file, when a "-" input asked for
// it; cancelled by a signal.
Status ReadStandardInput();

// Copies the finished painting to standard output, when the output is "-":
// all of it once begun, even when a signal arrives meanwhile.
Status SendStandardOutput();

// The message with the temporaries' paths given as "standard input" and
// "standard output".
std::string WithStreamNames(std::string message);

}  // namespace cli
