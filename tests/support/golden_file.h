#pragma once

// Golden files: a document's dump kept beside the test that makes it, to
// catch any change of the paper.

#include <QString>

namespace velmora::test {

// A golden file in the folder "golden" beside the test's source:
// GoldenFileBeside(__FILE__, "card.txt").
QString GoldenFileBeside(const char* sourceFile, const QString& name);

// Compares a document dump with its golden file line by line. A deliberate
// change: VELMORA_UPDATE_GOLDEN=1 rewrites the file for review.
void CompareWithGolden(const QString& dump, const QString& path);

} // namespace velmora::test
