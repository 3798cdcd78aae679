#pragma once
#include <array>
#include <cstddef>

// The columns of the contacts book's two tables, named once: the schema is made from them, the
// check of a contacts book asks for them, and the windows bind their controls to them.

// How a column is declared. A text column holds at most its size in characters; the others
// take any length.
enum class ColumnKind { Text, DateTime, Blob, Memo };

struct TableColumn {
    const char* name;
    int size; // characters of a text column; 0 for the other kinds
    ColumnKind kind;
};

namespace contacts_table {

inline constexpr const char* kTable = "数据库";

inline constexpr TableColumn kName{"姓名", 20, ColumnKind::Text};
inline constexpr TableColumn kGender{"性别", 4, ColumnKind::Text};
inline constexpr TableColumn kBirthDate{"出生日期", 0, ColumnKind::DateTime};
inline constexpr TableColumn kBloodType{"血型", 4, ColumnKind::Text};
inline constexpr TableColumn kIcq{"ICQ", 20, ColumnKind::Text};
inline constexpr TableColumn kOicq{"OICQ", 20, ColumnKind::Text};
inline constexpr TableColumn kHomeAddress{"家庭地址", 100, ColumnKind::Text};
inline constexpr TableColumn kHomePostcode{"家庭邮编", 10, ColumnKind::Text};
inline constexpr TableColumn kHomePhone{"家庭电话", 30, ColumnKind::Text};
inline constexpr TableColumn kWorkAddress{"工作地址", 100, ColumnKind::Text};
inline constexpr TableColumn kWorkPostcode{"工作邮编", 10, ColumnKind::Text};
inline constexpr TableColumn kWorkPhone{"工作电话", 30, ColumnKind::Text};
inline constexpr TableColumn kMobile{"手机", 30, ColumnKind::Text};
inline constexpr TableColumn kEmail{"E-MAIL", 60, ColumnKind::Text};
inline constexpr TableColumn kHomePage{"主页", 100, ColumnKind::Text};
inline constexpr TableColumn kPhoto{"照片", 0, ColumnKind::Blob};
inline constexpr TableColumn kRemarks{"备注", 0, ColumnKind::Memo};

// In the table's order.
inline constexpr std::array kColumns{kName,        kGender,       kBirthDate, kBloodType,   kIcq,          kOicq,
                                     kHomeAddress, kHomePostcode, kHomePhone, kWorkAddress, kWorkPostcode, kWorkPhone,
                                     kMobile,      kEmail,        kHomePage,  kPhoto,       kRemarks};

// The find window searches these by range; each has an index.
inline constexpr std::array kRangeSearchColumns{kOicq, kHomePhone, kWorkPhone, kMobile};

} // namespace contacts_table

namespace accounts_table {

inline constexpr const char* kTable = "系统库";

inline constexpr TableColumn kName{"name", 50, ColumnKind::Text};
inline constexpr TableColumn kPassword{"pass", 255, ColumnKind::Text};

// In the table's order.
inline constexpr std::array kColumns{kName, kPassword};

} // namespace accounts_table

// A text column has a size, the other kinds none.
template <std::size_t N> constexpr bool sizedAsDeclared(const std::array<TableColumn, N>& columns)
{
    for (const TableColumn& column : columns)
        if ((column.kind == ColumnKind::Text) != (column.size > 0))
            return false;
    return true;
}
static_assert(sizedAsDeclared(contacts_table::kColumns) && sizedAsDeclared(accounts_table::kColumns));
