// Writes the word-processor templates the program ships for a translation
// job's offer and work order into the program folder given.
#include "docxtemplate.h"
#include "jobfolders.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: norelsa_jobtemplates <program folder>\n", stderr);
        return 2;
    }
    try {
        nor::translation::JobFolders::writeDefaultTemplates(QString::fromLocal8Bit(argv[1]));
    } catch (const nor::DocxTemplateError& e) {
        std::fputs(e.message().toLocal8Bit().constData(), stderr);
        std::fputs("\n", stderr);
        return 1;
    }
    return 0;
}
