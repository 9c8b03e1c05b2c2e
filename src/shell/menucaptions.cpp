#include "menucaptions.h"

#include "captionfiles.h"

#include <QDir>

namespace nor::shell {

const QList<MenuCaptions::Group>& MenuCaptions::groups()
{
    // For a module with its own report submenu: menu and report "Stok" give "Stok",
    // "Raporlar/Stok" and "Raporlar/Stok/Stok".
    const auto module = [](const char* button, const char* menu, const char* report) {
        const QString m = QString::fromUtf8(menu);
        const QString r = QString::fromUtf8(report);
        return Group{QString::fromLatin1(button),
                     {m, QStringLiteral("Raporlar/") + r, QStringLiteral("Raporlar/") + r + QLatin1Char('/') + r}};
    };
    // For groups outside that pattern; the paths are taken as written.
    const auto single = [](const char* button, std::initializer_list<const char*> entries) {
        Group g{QString::fromLatin1(button), {}};
        for (const char* e : entries) g.entries << QString::fromUtf8(e);
        return g;
    };
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<Group> list = {
        module("cxButton3", "Sipariş", "Sipariş"),
        module("cxButton2", "İrsaliye", "İrsaliye"),
        module("cxButton1", "Fatura", "Fatura"),
        module("BitBtn1", "Stok", "Stok"),
        module("BitBtn3", "Cari", "Cari"),
        single("cxButton4", {"Kasa", "Raporlar/Kasa"}),
        single("cxButton5", {"Çek", "Raporlar/Cek"}),
        single("cxButton6", {"Senet", "Raporlar/Senet"}),
        single("cxButton7", {"Banka", "Raporlar/Banka"}),
        single("cxButton8", {"Ödeme Planı"}),
        single("cxButton9", {"Diğer/İş Programı", "Raporlar/İş Programı"}),
        single("cxButton10", {"Kapat"}),
        single("btn_nakliye", {"[Sektörel]/Nakliye", "[Sektörel]/Nakliye/Nakliye"}),
        single("", {"Kurlar"}),
        single("", {"[Sektörel]"}),
        single("", {"Diğer"}),
        single("", {"Raporlar"}),
        single("", {"Sistem"}),
        single("", {"Yardım"}),
        single("", {"Şirketler"}),
    };
    return list;
}

QStringList MenuCaptions::files()
{
    return CaptionFiles::inEveryLanguage(QStringLiteral("mainmenu.txt"), QStringLiteral("menuprincipal.txt"),
                                         QStringLiteral("hauptmenu.txt"));
}

QString MenuCaptions::path(const QString& programFolder, const QString& language)
{
    const QString folder = CaptionFiles::folderFor(language);
    if (folder.isEmpty()) return {};
    // The prefix ends in a slash, so the whole folder name has to match: "FR" picks
    // "Diller/FR/menuprincipal.txt", joined to the program folder.
    for (const QString& file : files())
        if (file.startsWith(QStringLiteral("Diller/%1/").arg(folder))) return QDir(programFolder).filePath(file);
    return {};
}

QString MenuCaptions::title(const QString& company)
{
    return QStringLiteral("NORELSA SOFTWARE             N O R E L S A             COMPANY : ") + company;
}

}  // namespace nor::shell
