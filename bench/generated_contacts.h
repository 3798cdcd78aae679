// The generated contacts the benchmarks run on, the working folder that opens them through the
// contacts book's own connection string, and measuring in a fresh process. See bench/README.md.
#pragma once
#include "contacts/database/contacts_database.h"
#include "platform/data/connection.h"
#include "tests/support/sqlite_exec.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// ---------------------------------------------------------------- generated contacts

// Bumped whenever the generator changes, so a cached file of an older generator is not reused.
constexpr int kGeneratorVersion = 2;
constexpr uint64_t kSeed = 20240501;
constexpr const char* kContactsStatement = "select  *  from 数据库 ";
constexpr const char* kQQRangeStatement = "select * from 数据库 where (OICQ>=:n1) and (OICQ<=:n2)";
constexpr size_t kPhotoBytes = 1 << 20;
constexpr int kPhotoContacts = 2000;

// splitmix64: the same sequence on every platform and library, unlike std::*_distribution.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return uint32_t(((next() >> 32) * n) >> 32); }
    int between(int lo, int hi) { return lo + int(below(uint32_t(hi - lo + 1))); } // inclusive
    bool chance(int percent) { return below(100) < uint32_t(percent); }
    // Skewed towards the front of a list ordered by frequency.
    uint32_t skewed(uint32_t n) { return below(below(n) + 1); }
    template <class T, size_t N> const T& pick(const std::array<T, N>& items) { return items[below(uint32_t(N))]; }

private:
    uint64_t state_;
};

struct Word {
    const char* han;
    const char* pinyin;
};

// The most frequent surnames first, then four compound ones.
inline const std::array<Word, 64> kSurnames{{
    {"王", "wang"},     {"李", "li"},     {"张", "zhang"},   {"刘", "liu"},         {"陈", "chen"},  {"杨", "yang"},
    {"黄", "huang"},    {"赵", "zhao"},   {"吴", "wu"},      {"周", "zhou"},        {"徐", "xu"},    {"孙", "sun"},
    {"马", "ma"},       {"朱", "zhu"},    {"胡", "hu"},      {"郭", "guo"},         {"何", "he"},    {"高", "gao"},
    {"林", "lin"},      {"罗", "luo"},    {"郑", "zheng"},   {"梁", "liang"},       {"谢", "xie"},   {"宋", "song"},
    {"唐", "tang"},     {"许", "xu"},     {"韩", "han"},     {"冯", "feng"},        {"邓", "deng"},  {"曹", "cao"},
    {"彭", "peng"},     {"曾", "zeng"},   {"肖", "xiao"},    {"田", "tian"},        {"董", "dong"},  {"袁", "yuan"},
    {"潘", "pan"},      {"于", "yu"},     {"蒋", "jiang"},   {"蔡", "cai"},         {"余", "yu"},    {"杜", "du"},
    {"叶", "ye"},       {"程", "cheng"},  {"苏", "su"},      {"魏", "wei"},         {"吕", "lv"},    {"丁", "ding"},
    {"任", "ren"},      {"沈", "shen"},   {"姚", "yao"},     {"卢", "lu"},          {"姜", "jiang"}, {"崔", "cui"},
    {"钟", "zhong"},    {"谭", "tan"},    {"陆", "lu"},      {"汪", "wang"},        {"范", "fan"},   {"金", "jin"},
    {"欧阳", "ouyang"}, {"司马", "sima"}, {"诸葛", "zhuge"}, {"上官", "shangguan"},
}};

inline const std::array<Word, 40> kMaleNameChars{{
    {"伟", "wei"}, {"强", "qiang"}, {"磊", "lei"},   {"军", "jun"},  {"洋", "yang"}, {"勇", "yong"}, {"杰", "jie"},
    {"涛", "tao"}, {"明", "ming"},  {"超", "chao"},  {"刚", "gang"}, {"平", "ping"}, {"建", "jian"}, {"国", "guo"},
    {"文", "wen"}, {"志", "zhi"},   {"鹏", "peng"},  {"浩", "hao"},  {"宇", "yu"},   {"晨", "chen"}, {"海", "hai"},
    {"波", "bo"},  {"辉", "hui"},   {"斌", "bin"},   {"东", "dong"}, {"峰", "feng"}, {"飞", "fei"},  {"鑫", "xin"},
    {"博", "bo"},  {"亮", "liang"}, {"成", "cheng"}, {"俊", "jun"},  {"凯", "kai"},  {"宁", "ning"}, {"华", "hua"},
    {"子", "zi"},  {"轩", "xuan"},  {"睿", "rui"},   {"晓", "xiao"}, {"天", "tian"},
}};

inline const std::array<Word, 40> kFemaleNameChars{{
    {"芳", "fang"}, {"娜", "na"},   {"敏", "min"},  {"静", "jing"}, {"丽", "li"},  {"艳", "yan"}, {"娟", "juan"},
    {"霞", "xia"},  {"秀", "xiu"},  {"英", "ying"}, {"桂", "gui"},  {"兰", "lan"}, {"玉", "yu"},  {"红", "hong"},
    {"燕", "yan"},  {"欣", "xin"},  {"怡", "yi"},   {"婷", "ting"}, {"雪", "xue"}, {"梅", "mei"}, {"琳", "lin"},
    {"颖", "ying"}, {"佳", "jia"},  {"晓", "xiao"}, {"春", "chun"}, {"云", "yun"}, {"慧", "hui"}, {"倩", "qian"},
    {"莉", "li"},   {"婧", "jing"}, {"嘉", "jia"},  {"思", "si"},   {"雨", "yu"},  {"诗", "shi"}, {"涵", "han"},
    {"梓", "zi"},   {"萍", "ping"}, {"丹", "dan"},  {"洁", "jie"},  {"璐", "lu"},
}};

struct City {
    const char* province; // "" for the four municipalities
    const char* name;
    const char* areaCode;
    int postcode; // first three digits
    std::array<const char*, 4> districts;
    std::array<const char*, 5> roads;
};

inline const std::array<City, 13> kCities{{
    {"",
     "北京市",
     "010",
     100,
     {"海淀区", "朝阳区", "东城区", "西城区"},
     {"中关村大街", "学院路", "建国路", "朝阳门外大街", "复兴路"}},
    {"",
     "上海市",
     "021",
     200,
     {"浦东新区", "徐汇区", "静安区", "黄浦区"},
     {"世纪大道", "淮海中路", "南京西路", "漕溪北路", "张杨路"}},
    {"广东省",
     "广州市",
     "020",
     510,
     {"天河区", "越秀区", "海珠区", "番禺区"},
     {"天河路", "体育西路", "中山大道", "环市东路", "江南大道中"}},
    {"广东省",
     "深圳市",
     "0755",
     518,
     {"南山区", "福田区", "罗湖区", "宝安区"},
     {"深南大道", "科技园南路", "华强北路", "滨海大道", "宝安大道"}},
    {"浙江省",
     "杭州市",
     "0571",
     310,
     {"西湖区", "拱墅区", "滨江区", "上城区"},
     {"文三路", "延安路", "江南大道", "天目山路", "莫干山路"}},
    {"江苏省",
     "南京市",
     "025",
     210,
     {"鼓楼区", "玄武区", "秦淮区", "建邺区"},
     {"中山路", "汉中路", "珠江路", "江东中路", "北京东路"}},
    {"四川省",
     "成都市",
     "028",
     610,
     {"武侯区", "锦江区", "青羊区", "成华区"},
     {"人民南路", "天府大道", "春熙路", "蜀都大道", "一环路南二段"}},
    {"湖北省",
     "武汉市",
     "027",
     430,
     {"武昌区", "洪山区", "江汉区", "汉阳区"},
     {"珞喻路", "解放大道", "中南路", "武珞路", "汉阳大道"}},
    {"陕西省",
     "西安市",
     "029",
     710,
     {"雁塔区", "碑林区", "新城区", "莲湖区"},
     {"长安中路", "小寨东路", "高新路", "东大街", "友谊西路"}},
    {"",
     "天津市",
     "022",
     300,
     {"和平区", "南开区", "河西区", "河东区"},
     {"南京路", "卫津路", "友谊路", "大沽南路", "红旗路"}},
    {"",
     "重庆市",
     "023",
     400,
     {"渝中区", "江北区", "南岸区", "沙坪坝区"},
     {"民族路", "建新北路", "南坪正街", "小龙坎正街", "中山三路"}},
    {"山东省",
     "济南市",
     "0531",
     250,
     {"历下区", "市中区", "槐荫区", "天桥区"},
     {"经十路", "泉城路", "解放路", "历山路", "纬二路"}},
    {"辽宁省",
     "沈阳市",
     "024",
     110,
     {"和平区", "沈河区", "皇姑区", "铁西区"},
     {"中山路", "青年大街", "北京街", "崇山中路", "兴华北街"}},
}};

inline const std::array<const char*, 12> kEstates{"阳光花园", "锦绣家园", "翠苑",   "幸福里",
                                                  "金色家园", "碧桂园",   "万科城", "丽景苑",
                                                  "怡景花园", "和平小区", "紫荆苑", "世纪新城"};
inline const std::array<const char*, 10> kBuildings{"科技大厦", "国际大厦", "金融中心", "商务中心", "发展大厦",
                                                    "信息港",   "软件园",   "广场",     "写字楼",   "创业园"};
inline const std::array<const char*, 10> kCompanies{"华信科技有限公司", "东方贸易公司",   "长城软件", "新世纪广告",
                                                    "恒通物流",         "天元建筑设计院", "中兴电子", "宏达机械厂",
                                                    "人民医院",         "第一中学"};
inline const std::array<const char*, 7> kMailDomains{"163.com",  "126.com",     "qq.com",   "sina.com",
                                                     "sohu.com", "hotmail.com", "gmail.com"};
inline const std::array<const char*, 12> kRemarks{"大学同学",       "高中同学，现在在外地工作",
                                                  "前同事",         "客户，采购部经理",
                                                  "邻居",           "表哥",
                                                  "朋友介绍认识的", "生日前一周提醒送礼物",
                                                  "老乡",           "网友，聊得来",
                                                  "驾校同学",       "大学室友\r\n毕业后去了深圳，结婚了，孩子上小学"};
inline const std::array<const char*, 4> kBloodTypes{"O", "A", "B", "AB"};

// count digits; the first one at least `first` (a QQ number never starts with 0, a local
// telephone number not with 0 or 1).
inline std::string digits(Rng& rng, int count, int first = 0)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += char('0' + (i == 0 ? rng.between(first, first == 2 ? 8 : 9) : rng.between(0, 9)));
    return s;
}

inline std::string localNumber(Rng& rng)
{
    return digits(rng, 8, 2);
}

struct Contact {
    std::array<std::string, 17> text; // in column order; 出生日期 and 照片 unused here
    std::array<bool, 17> null{};
    double birth = 0;
};

// One contact; the same seed gives the same contacts in the same order.
inline Contact makeContact(Rng& rng)
{
    Contact c;
    auto set = [&](int column, std::string value) { c.text[size_t(column)] = std::move(value); };
    auto none = [&](int column) { c.null[size_t(column)] = true; };

    const Word& surname = kSurnames[rng.skewed(kSurnames.size())];
    const bool male = rng.chance(50);
    const auto& chars = male ? kMaleNameChars : kFemaleNameChars;
    const Word& g1 = rng.pick(chars);
    const bool twoChars = rng.chance(70);
    const Word& g2 = rng.pick(chars);
    set(0, std::string(surname.han) + g1.han + (twoChars ? g2.han : ""));
    const std::string pinyin = std::string(surname.pinyin) + g1.pinyin + (twoChars ? g2.pinyin : "");
    set(1, male ? "男" : "女");
    // 出生日期: days since 1899-12-30, 1950-01-01 .. 2005-12-31, as the application stores a date.
    c.birth = double(rng.between(18264, 38717));
    const int birthYear = 1900 + int(c.birth / 365.25);
    if (rng.chance(85))
        set(3, kBloodTypes[rng.skewed(4)]);
    else
        none(3);
    if (rng.chance(5))
        set(4, digits(rng, rng.between(6, 9), 1)); // ICQ
    else
        none(4);
    std::string qq;
    if (rng.chance(85)) {
        const int len = rng.chance(70) ? rng.between(8, 10) : rng.between(5, 7);
        qq = digits(rng, len, 1);
        set(5, qq);
    } else {
        none(5);
    }
    const City& home = kCities[rng.skewed(kCities.size())];
    set(6, std::string(home.province) + home.name + rng.pick(home.districts) + rng.pick(home.roads) +
               std::to_string(rng.between(1, 999)) + "号" + rng.pick(kEstates) + std::to_string(rng.between(1, 30)) +
               "栋" + std::to_string(rng.between(1, 6)) + "单元" + std::to_string(rng.between(1, 32)) + "0" +
               std::to_string(rng.between(1, 4)) + "室");
    set(7, std::to_string(home.postcode) + digits(rng, 3));
    set(8, std::string(home.areaCode) + "-" + localNumber(rng));
    if (rng.chance(75)) {
        const City& work = rng.chance(80) ? home : kCities[rng.below(kCities.size())];
        set(9, std::string(work.province) + work.name + rng.pick(work.districts) + rng.pick(work.roads) +
                   std::to_string(rng.between(1, 500)) + "号" + rng.pick(kBuildings) +
                   std::to_string(rng.between(2, 38)) + "层" + rng.pick(kCompanies));
        set(10, std::to_string(work.postcode) + digits(rng, 3));
        set(11, std::string(work.areaCode) + "-" + localNumber(rng) + (rng.chance(40) ? "-" + digits(rng, 3, 1) : ""));
    } else {
        none(9);
        none(10);
        none(11);
    }
    static const std::array<const char*, 20> mobile{"130", "131", "132", "133", "135", "136", "137",
                                                    "138", "139", "150", "151", "152", "153", "158",
                                                    "159", "180", "186", "187", "188", "189"};
    if (rng.chance(95))
        set(12, std::string(rng.pick(mobile)) + digits(rng, 8));
    else
        none(12);
    if (rng.chance(70)) {
        if (!qq.empty() && rng.chance(40))
            set(13, qq + "@qq.com");
        else
            set(13, pinyin + (rng.chance(50) ? std::to_string(birthYear % 100) : "") + "@" + rng.pick(kMailDomains));
    } else {
        none(13);
    }
    if (rng.chance(10)) {
        const int kind = rng.between(0, 2);
        set(14, kind == 0   ? "http://www." + pinyin + ".com"
                : kind == 1 ? "http://blog.sina.com.cn/" + pinyin
                            : "http://user.qzone.qq.com/" + (qq.empty() ? digits(rng, 9, 1) : qq));
    } else {
        none(14);
    }
    none(15); // 照片: set by the caller
    if (rng.chance(50))
        set(16, rng.pick(kRemarks));
    else
        none(16);
    return c;
}

// A fake JPEG of the given size: the markers, then incompressible bytes.
inline void makePhoto(Rng& rng, std::string& photo, size_t bytes)
{
    photo.resize(bytes);
    for (size_t i = 0; i + 8 <= photo.size(); i += 8) {
        const uint64_t v = rng.next();
        std::memcpy(photo.data() + i, &v, 8);
    }
    const unsigned char head[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
    std::memcpy(photo.data(), head, sizeof head);
    photo[photo.size() - 2] = char(0xFF);
    photo[photo.size() - 1] = char(0xD9);
}

// The kinds of generated book.
enum class Book {
    Plain,         // no photos
    EveryPhoto1MB, // a 1 MB photo each
    SomePhotos,    // one contact in 20 with a 100 KB photo, one in 20,000 with a 1 MB one
    LongRemark,    // no photos; the first contact's 备注 is kLongRemarkBytes on one line
};

constexpr size_t kSomePhotoBytes = 100 << 10;
constexpr size_t kLongRemarkBytes = 50 << 20;

// The photo a contact of the book gets (0 bytes: none).
inline size_t photoBytes(Book book, int contact)
{
    switch (book) {
    case Book::EveryPhoto1MB: return kPhotoBytes;
    case Book::SomePhotos: return contact % 20000 == 5 ? kPhotoBytes : contact % 20 == 10 ? kSomePhotoBytes : 0;
    default: return 0;
    }
}

inline void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Fills a database made by createContactsDatabase, in one transaction straight through the engine.
inline void fillContacts(const std::string& path, int count, Book book)
{
    SqliteFile file(path, SQLITE_OPEN_READWRITE);
    file.exec("PRAGMA synchronous=OFF; BEGIN;");
    SqlStatement insert(file.handle(),
                        "INSERT INTO 数据库 (姓名, 性别, 出生日期, 血型, ICQ, OICQ, 家庭地址, 家庭邮编, 家庭电话, "
                        "工作地址, 工作邮编, 工作电话, 手机, \"E-MAIL\", 主页, 照片, 备注) "
                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    Rng rng(kSeed);
    Rng photoRng(kSeed ^ 0xF070F070ull); // separate, so contacts match with and without photos
    std::string photo;
    std::vector<SqlParam> values(17);
    for (int i = 0; i < count; ++i) {
        Contact c = makeContact(rng);
        if (book == Book::LongRemark && i == 0) {
            static const char line[] = "A remark typed on and on without a line break. ";
            c.text[16].clear();
            while (c.text[16].size() + sizeof line - 1 <= kLongRemarkBytes)
                c.text[16] += line;
            c.text[16].resize(kLongRemarkBytes, '.');
            c.null[16] = false;
        }
        const size_t photoSize = photoBytes(book, i);
        for (size_t col = 0; col < 17; ++col) {
            if (col == 2) {
                values[col] = c.birth;
            } else if (col == 15 && photoSize > 0) {
                makePhoto(photoRng, photo, photoSize);
                values[col] = SqlBlob{photo};
            } else if (col == 15 || c.null[col]) {
                values[col] = nullptr;
            } else {
                values[col] = std::move(c.text[col]);
            }
        }
        insert.run(values);
    }
    file.exec("COMMIT;");
}

inline std::string cacheDir()
{
    return "/tmp/velmi-bench-cache-" + std::to_string(::getuid());
}

// The generated database for this many contacts, made once and kept in /tmp.
inline std::string contactsFile(int count, Book book = Book::Plain)
{
    static const char* const suffixes[] = {"", "-photos", "-somephotos", "-longremark"};
    const std::string dir = cacheDir();
    ::mkdir(dir.c_str(), 0700);
    const std::string path = dir + "/contacts-v" + std::to_string(kGeneratorVersion) + "-" + std::to_string(count) +
                             suffixes[int(book)] + ".mdb";
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return path;
    // Generated under a temporary name and renamed when complete: an interrupted run leaves no
    // half-filled cache behind.
    const std::string building = path + ".building-" + std::to_string(::getpid());
    std::fprintf(stderr, "generating %s ...\n", path.c_str());
    createContactsDatabase(building, "admin", "secret");
    fillContacts(building, count, book);
    if (std::rename(building.c_str(), path.c_str()) != 0)
        throw std::runtime_error("cannot rename " + building);
    return path;
}

// ---------------------------------------------------------------- working folder

// A temporary working folder whose lib/user.mdb is the cached database in use, so the contacts
// book's connection string opens it as the program would.
class WorkFolder {
public:
    static WorkFolder& instance()
    {
        static WorkFolder folder;
        return folder;
    }
    const std::string& path() const { return path_; }
    std::string database() const { return path_ + "/lib/user.mdb"; }
    std::string backup() const { return path_ + "/backup/user.bak"; }
    // A link to the cached file: for benchmarks that only read.
    void use(const std::string& cached)
    {
        ::unlink(database().c_str());
        if (::symlink(cached.c_str(), database().c_str()) != 0)
            throw std::runtime_error("cannot link " + database());
    }
    // A copy of the cached file: for benchmarks that write, which must leave the cache as generated.
    void useCopy(const std::string& cached)
    {
        ::unlink(database().c_str());
        std::ifstream from(cached, std::ios::binary);
        std::ofstream to(database(), std::ios::binary);
        to << from.rdbuf();
        if (!from || !to.flush())
            throw std::runtime_error("cannot copy " + cached + " to " + database());
    }
    ~WorkFolder()
    {
        ::unlink(database().c_str());
        ::unlink(backup().c_str());
        ::rmdir((path_ + "/backup").c_str());
        ::rmdir((path_ + "/lib").c_str());
        if (::chdir(previous_.c_str()) == 0)
            ::rmdir(path_.c_str());
    }

private:
    WorkFolder()
    {
        char here[4096];
        previous_ = ::getcwd(here, sizeof here) ? here : "/";
        char pattern[] = "/tmp/velmi-bench-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
        ::mkdir((path_ + "/lib").c_str(), 0700);
        ::mkdir((path_ + "/backup").c_str(), 0700);
        if (::chdir(path_.c_str()) != 0)
            throw std::runtime_error("cannot enter " + path_);
    }
    std::string path_;
    std::string previous_;
};

// Opens the working folder's book as the contacts book opens its own.
inline void openBook(Connection& connection)
{
    connection.setConnectionString(kContactsConnectionString);
    connection.open();
}

// The cached book, linked into the working folder and opened.
inline void openBook(Connection& connection, const std::string& cached)
{
    WorkFolder::instance().use(cached);
    openBook(connection);
}

using Clock = std::chrono::steady_clock;
inline double secondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

inline long minorFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A field of /proc/self/status in kB (VmHWM, VmRSS), -1 when missing.
inline long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::atol(line.c_str() + n + 1);
    return -1;
}

// Bytes this process has read through read(2) and its kin so far, the page cache's hits
// included: what the engine asked of the file.
inline long long bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// Runs this program again with the given arguments (so nothing before pollutes its peak
// memory) and returns what it printed; throws when it fails.
inline std::string runSelf(std::vector<std::string> args)
{
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe";
    char selfPath[4096];
    const ssize_t len = ::readlink("/proc/self/exe", selfPath, sizeof selfPath - 1);
    if (len > 0)
        self.assign(selfPath, size_t(len));
    std::vector<char*> argv{self.data()};
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start the measuring process");
    }
    std::string text;
    char buf[256];
    ssize_t got;
    while ((got = ::read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, size_t(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measuring process failed");
    return text;
}

// Runs two measurements that are compared, in turns of order from one iteration to the next, so
// that neither always finds the caches the other warmed.
template <class First, class Second> void inTurns(int64_t& iteration, First first, Second second)
{
    if (iteration++ % 2 == 0) {
        first();
        second();
    } else {
        second();
        first();
    }
}

// Runs the benchmarks named on the command line in the temporary working folder, which is made
// first and removed when the program ends; a failure to prepare it is told, not thrown.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int status = 0;
    try {
        WorkFolder::instance();
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    benchmark::Shutdown();
    return status;
}

} // namespace bench
