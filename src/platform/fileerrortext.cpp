/*
 * Turns the error a file device holds into a Turkish phrase that a caller can set inside its own
 * message, splitting a failed open further by what now lies at the path.
 */
#include "fileerrortext.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace nor {

QString fileErrorText(const QFileDevice& file)
{
    const QFileInfo info(file.fileName());
    switch (file.error()) {
        case QFileDevice::NoError:
            return {};
        case QFileDevice::ResourceError:
            return QStringLiteral("diskte yer kalmamış olabilir");
        case QFileDevice::OpenError:
            // The order of these tests matters: in a missing folder the file is missing too, and
            // the last text would hide the real cause.
            if (!info.absoluteDir().exists())
                return QStringLiteral("%1 klasörü yok").arg(QDir::toNativeSeparators(info.absolutePath()));
            // Tested before exists(), which is true for a folder as well.
            if (info.isDir()) return QStringLiteral("bu adda bir klasör var");
            if (info.exists()) return QStringLiteral("dosyaya erişim izni yok ya da dosya başka bir programda açık");
            return QStringLiteral("dosya bulunamadı ya da klasöre yazma izni yok");
        case QFileDevice::ReadError:
            return QStringLiteral("dosya okunamadı");
        case QFileDevice::WriteError:
            return QStringLiteral("dosyaya yazılamadı; diskte yer ya da yazma izni olmayabilir");
        case QFileDevice::PermissionsError:
            return QStringLiteral("dosyanın izinleri değiştirilemedi");
        case QFileDevice::RemoveError:
        case QFileDevice::RenameError:
            return QStringLiteral("dosya değiştirilemedi; başka bir programda açık olabilir");
        default:
            break;
    }
    // Errors with no phrase of their own show their number, so an AbortError reads "hata 6".
    return QStringLiteral("dosya işlemi yapılamadı (hata %1)").arg(int(file.error()));
}

}  // namespace nor
