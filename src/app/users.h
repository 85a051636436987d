#pragma once

#include "data/failure_kind.h"
#include "data/passwords.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora {

class Database;

// One row of `market` as the user maintenance panel browses it. A save finds
// the row by its number, and only while it still holds the values read, so a
// change made meanwhile on another computer is reported, never overwritten.
struct UserRow {
    qint64 id = 0;          // auto
    QString name;           // NAME
    QString loginName;      // USRNAME
    int level = 0;          // AC1
    QString storedPassword; // PASSWD as read; never shown
};

bool LoadUsers(Database& db, QList<UserRow>* users, QString* error);

// What the maintenance panel hands over on "บันทึก".
struct UserEntry {
    QString name;
    QString loginName;
    QString password;
    QString passwordAgain;
    int level = 5;
};

struct SaveUserResult {
    enum class Status {
        Saved,
        NotAdministrator, // only a level-1 user may add or edit users
        PasswordsDiffer,  // no message: the cursor goes to the first password box
        NeedsPassword,    // a new user must get a password
        NeedsLoginName,
        NeedsLevel,
        LoginNameTaken,    // another user has it (letter case and blanks aside)
        LastAdministrator, // the save would leave nobody at level 1
        Failed,
    };
    Status status = Status::Failed;
    QString message;   // the Thai text to show; empty for PasswordsDiffer
    DbFailure failure; // how a statement failed; `message` is then the lock text
    bool ok() const { return status == Status::Saved; }
};

// `currentLevel` is the logged-in user's level (session user_level): the check
// lives here so that hiding the panel is not the only guard.
SaveUserResult AddUser(Database& db, int currentLevel, const UserEntry& entry);
// Changes the row read as `original`. Empty password boxes keep the old password.
SaveUserResult UpdateUser(Database& db, int currentLevel, const UserRow& original,
                          const UserEntry& entry);

} // namespace velmora
