#include "shell/widgets/HttpsGet.h"

#include "shell/model/ShellMessages.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The module's request; it keeps cancel set to a function that ends it while it runs.
using GetFunction = void (*)(const HttpsGet&, const QUrl&, const QByteArray&, std::function<void()>& cancel,
                             HttpsGet::Result&);

struct Module {
    GetFunction get = nullptr;
    QString error;  // why it could not be loaded
};

Module load(const QString& path)
{
    Module module;
    QLibrary library(path);  // stays loaded: QLibrary never unloads by itself
    if (!library.load()) {
        module.error = library.errorString();
        return module;
    }
    module.get = reinterpret_cast<GetFunction>(library.resolve("kwb_https_get"));
    if (!module.get)
        module.error = library.errorString();
    return module;
}

}  // namespace

QString HttpsGet::ModulePath;

QString HttpsGet::DefaultModulePath()
{
    const QString name = QStringLiteral(KWB_HTTPS_MODULE_NAME);
    const QString folder = QCoreApplication::applicationDirPath();
    const QString beside = folder + u'/' + name;
    if (QFileInfo::exists(beside))
        return beside;
    return folder + QStringLiteral("/" KWB_HTTPS_MODULE_INSTALL_FOLDER "/") + name;
}

HttpsGet::Result HttpsGet::Get(const QUrl& url, const QByteArray& accept)
{
    Result result;
    if (url.scheme() != QStringLiteral("https") || url.host().isEmpty()) {
        result.error = ShellMessages::notAnHttpsAddress().arg(url.toString());
        return result;
    }
    const QString path = ModulePath.isEmpty() ? DefaultModulePath() : ModulePath;
    static QString loadedPath;
    static Module module;
    if (!module.get || loadedPath != path) {
        module = load(path);
        loadedPath = path;
    }
    if (!module.get) {
        result.error = ShellMessages::httpsModuleNotLoaded().arg(url.host(), path, module.error);
        return result;
    }
    if (IsRunning()) {
        // The windows take input while a request runs; a second one waits for none.
        result.error = ShellMessages::requestAlreadyRunning();
        return result;
    }
    module.get(*this, url, accept, m_cancel, result);
    m_cancel = nullptr;
    return result;
}

void HttpsGet::Cancel()
{
    if (m_cancel)
        m_cancel();
}

bool HttpsGet::IsRunning() const
{
    return bool(m_cancel);
}
