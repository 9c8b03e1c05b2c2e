#pragma once

#include <QString>
#include <QStringList>

namespace nor::translation {

/// The work-order window's captions in another language.
struct WorkOrderCaptionSet {
    QStringList window;  ///< line n: the caption of the window's n-th control (at most 45)
    QStringList menu;    ///< line n: the caption of the top menu's n-th item
    QString title;       ///< the window title, without the company code; empty when nothing was read
};

/// @brief The English, French or German captions of the work-order window
/// from `Diller/<language>/` of the program folder: "work.txt" for the
/// window's controls and the language's top-menu file. A missing file reads
/// as no lines; Turkish and unknown languages read nothing.
class WorkOrderCaptions {
public:
    static constexpr int kWindowLines = 45;

    [[nodiscard]] static WorkOrderCaptionSet read(const QString& programFolder, const QString& language);
};

}  // namespace nor::translation
