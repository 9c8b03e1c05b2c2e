/*
 * Picks the top-menu file and title for one of three languages, then reads the window and menu
 * captions separately, so either list may be empty without the other.
 */
#include "workordercaptions.h"

#include "captionfiles.h"

namespace nor::translation {

WorkOrderCaptionSet WorkOrderCaptions::read(const QString& programFolder, const QString& language)
{
    WorkOrderCaptionSet set;
    QString menuFile;
    QString title;
    // The French name below is compared as a QStringLiteral because its "ç" is not ASCII;
    // QLatin1String would misread the bytes of a UTF-8 source.
    if (language == QLatin1String("English")) {
        menuFile = QStringLiteral("topmenu.txt");
        title = QStringLiteral("Work Order           N O R E L S A             COMPANY : ");
    } else if (language == QStringLiteral("Français")) {
        menuFile = QStringLiteral("menuhaut.txt");
        title = QStringLiteral("Work Order          N O R E L S A             COMPANY : ");
    } else if (language == QLatin1String("Deutsch")) {
        menuFile = QStringLiteral("toptmenu.txt");
        title = QStringLiteral("Work Order          N O R E L S A             COMPANY : ");
    } else {
        return set;
    }
    // Lines past the 45th are dropped; a shorter file simply gives fewer captions.
    set.window =
        shell::CaptionFiles::read(shell::CaptionFiles::path(programFolder, language, QStringLiteral("work.txt")))
            .mid(0, kWindowLines);
    // The title changes only when the window's file had a line.
    if (!set.window.isEmpty()) set.title = title;
    set.menu = shell::CaptionFiles::read(shell::CaptionFiles::path(programFolder, language, menuFile));
    return set;
}

}  // namespace nor::translation
