/*
 * Runs each print-layer test class in turn under one QGuiApplication, which the font and layout
 * code needs, and adds up their QTest::qExec results so the process exits non-zero on any failure.
 */
#include <QGuiApplication>
#include <QTest>

// One executable for the print layer; each file holds one test class.
int RunLayoutTests(int argc, char** argv);
int RunLayoutErrorTests(int argc, char** argv);
int RunTextFlowTests(int argc, char** argv);
int RunDocumentKindTests(int argc, char** argv);
int RunBarcodeTests(int argc, char** argv);
int RunPdfTests(int argc, char** argv);
int RunPlainShaperTests(int argc, char** argv);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Every class runs, in the listed order, even after an earlier one fails.
    int failed = 0;
    failed += RunLayoutTests(argc, argv);
    failed += RunLayoutErrorTests(argc, argv);
    failed += RunTextFlowTests(argc, argv);
    failed += RunDocumentKindTests(argc, argv);
    failed += RunBarcodeTests(argc, argv);
    failed += RunPdfTests(argc, argv);
    failed += RunPlainShaperTests(argc, argv);
    return failed;
}
