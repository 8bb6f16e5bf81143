#include "framework/qt/QtProfile.h"

#include <QFileInfo>

namespace {

QString Key(std::string_view section, std::string_view entry) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where QSettings keeps the application's file, found without opening it.
QString SettingsFileName(const QString& organisation, const QString& application) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString(), QString())
               .fileName()
               .section('/', 0, -2) +
           '/' + organisation + '/' + application + ".conf";
}

} // namespace

QtProfile::QtProfile(const QString& organisation, const QString& application)
    : m_fileName(SettingsFileName(organisation, application)) {
    const QFileInfo place(m_fileName);
    if (place.exists() && !place.isFile())
        return;
    m_settings = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
    m_damaged = m_settings->status() == QSettings::FormatError;
}

QtProfile::~QtProfile() = default;

std::optional<std::string> QtProfile::Read(std::string_view section, std::string_view entry) {
    const QString key = Key(section, entry);
    m_ownKeys.insert(key);
    if (!m_settings) {
        const auto found = m_inMemory.find(key);
        return found != m_inMemory.end() ? std::optional(found->second.toStdString())
                                         : std::nullopt;
    }
    const QVariant value = m_settings->value(key);
    if (!value.isValid() || !value.canConvert<QString>())
        return std::nullopt;
    return value.toString().toStdString();
}

void QtProfile::Write(std::string_view section, std::string_view entry, std::string_view value) {
    const QString key = Key(section, entry);
    m_ownKeys.insert(key);
    if (m_settings)
        m_settings->setValue(key, FromUtf8(value));
    else
        m_inMemory[key] = FromUtf8(value);
}

void QtProfile::Remove(std::string_view section, std::string_view entry) {
    const QString key = Key(section, entry);
    if (m_settings)
        m_settings->remove(key);
    else
        m_inMemory.erase(key);
}

// Keeps the program's own entries that hold a string and drops the rest of
// the damaged file.
void QtProfile::WriteAfresh() {
    std::map<QString, QString> kept;
    for (const QString& key : m_ownKeys) {
        const QVariant value = m_settings->value(key);
        if (value.isValid() && value.canConvert<QString>())
            kept[key] = value.toString();
    }
    m_settings->clear();
    for (const auto& [key, value] : kept)
        m_settings->setValue(key, value);
    m_damaged = false;
}

bool QtProfile::Flush(std::string& problem) {
    if (!m_settings) {
        problem = m_fileName.toStdString() + " is not a regular file; it was left as it is";
        return false;
    }
    if (m_damaged)
        WriteAfresh();
    m_settings->sync();
    if (m_settings->status() != QSettings::AccessError)
        return true;
    problem = "cannot write " + m_fileName.toStdString();
    return false;
}
