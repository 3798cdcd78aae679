// Laid out against the house style on purpose: the format check must refuse it.
namespace sample {
  int  twice( int x ){ return x*2; }
}
