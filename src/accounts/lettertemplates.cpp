// Writes the word-processor templates the program ships for the
// reconciliation letters into the program folder given.
#include "docxtemplate.h"
#include "statementletter.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: norelsa_lettertemplates <program folder>\n", stderr);
        return 2;
    }
    try {
        nor::accounts::ReconciliationLetter::writeDefaultTemplates(QString::fromLocal8Bit(argv[1]));
    } catch (const nor::DocxTemplateError& e) {
        std::fputs(e.message().toLocal8Bit().constData(), stderr);
        std::fputs("\n", stderr);
        return 1;
    }
    return 0;
}
