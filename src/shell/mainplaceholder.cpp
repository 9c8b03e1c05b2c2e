/*
 * Builds a plain main window from the login context: company in the title, a greeting in the
 * centre, user and database path in the status bar.
 */
#include "mainplaceholder.h"

#include <QLabel>
#include <QStatusBar>

namespace nor::shell {

MainPlaceholder::MainPlaceholder(const LoginContext& ctx, QWidget* parent) : QMainWindow(parent)
{
    // An empty company title falls back to the company code.
    setWindowTitle(QStringLiteral("ANA MENÜ  N O R E L S A  ") + (ctx.sirketunvani.isEmpty() ? ctx.aktifsirketkodu
                                                                                                : ctx.sirketunvani));
    auto* label = new QLabel(QStringLiteral("Hoş geldiniz, %1.\nŞirket: %2 %3").arg(ctx.adsoyad, ctx.aktifsirketkodu,
                                                                                      ctx.sirketunvani),
                             this);
    label->setAlignment(Qt::AlignCenter);
    // The window takes ownership of the label.
    setCentralWidget(label);
    statusBar()->showMessage(QStringLiteral("Kullanıcı: %1   Veritabanı: %2").arg(ctx.kullanici, ctx.datayolu));
    resize(800, 500);
}

}  // namespace nor::shell
