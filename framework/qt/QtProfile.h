#pragma once

#include "framework/Profile.h"

#include <QSettings>
#include <QString>

#include <map>
#include <memory>
#include <set>

// Profile settings in QSettings under an organisation and an application
// (on Linux the file ~/.config/ORGANISATION/APPLICATION.conf). A file that
// cannot be read reads as empty. Of a damaged file, what can be read is kept
// and the rest dropped: it is written afresh when the settings are flushed,
// holding only the entries the program read or wrote. Something else in the
// file's place (a FIFO, a device, a folder) is never opened, so it cannot
// hold up the start; the settings then live in memory, and the flush says
// they could not be written.
class QtProfile : public ProfileStore {
public:
    QtProfile(const QString& organisation, const QString& application);
    ~QtProfile() override;

    std::optional<std::string> Read(std::string_view section, std::string_view entry) override;
    void Write(std::string_view section, std::string_view entry, std::string_view value) override;
    void Remove(std::string_view section, std::string_view entry) override;
    bool Flush(std::string& problem) override;

    QString FileName() const { return m_fileName; }

private:
    void WriteAfresh();

    QString m_fileName;
    std::unique_ptr<QSettings> m_settings; // none when the file's place holds something else
    std::map<QString, QString> m_inMemory; // the settings then
    bool m_damaged = false;
    std::set<QString> m_ownKeys; // the entries the program read or wrote
};
